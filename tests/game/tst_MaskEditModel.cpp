// The number field's editing model, as tables of operation sequences.
//
// Operations are written as a string: a plain character is typed; <BS>,
// <DEL>, <ESC>, <LEFT>, <RIGHT>, <HOME>, <END> are keys, <S-LEFT>, <S-RIGHT>,
// <S-HOME>, <S-END> extend the selection, <ALL> selects all, <PASTE:..> pastes the text after
// the colon, <CUT> cuts. Each row starts from "000" set by the program and
// entered by keyboard, so all three positions are selected.
#include "Check.h"
#include "MaskEditModel.h"

#include <string>

namespace {
// What a played sequence leaves besides the model's own state. Only typed characters and pastes
// that return false count as refusals; a key with nothing to do, such as <BS> at the first
// position, does not.
struct Outcome {
    int refusals = 0;
    std::string cut;
};

// Plays the operations from left to right on the caller's model. Anything outside angle brackets
// is typed one byte at a time, so '<' itself cannot be typed and pasted text cannot contain '>'.
Outcome apply(MaskEditModel &model, const std::string &ops)
{
    Outcome outcome;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i] != '<') {
            // The cast keeps a byte above 127 positive where char is signed; otherwise it would
            // widen to a huge character code.
            if (!model.typeChar(static_cast<unsigned char>(ops[i])))
                ++outcome.refusals;
            continue;
        }
        const std::size_t close = ops.find('>', i);
        // Leaving the loop matters: with i set to npos, the ++i would wrap to 0 and play the row
        // again without end.
        if (close == std::string::npos) {
            FAIL_CHECK("no > after ", ops.substr(i));
            break;
        }
        // The name without its brackets: in "1<BS>" i is 1 and close is 4, so two characters are
        // taken from index 2.
        const std::string op = ops.substr(i + 1, close - i - 1);
        // Now i stands on '>', and the loop's ++i goes on to the character after it.
        i = close;
        if (op == "BS") model.backspace();
        else if (op == "DEL") model.deleteSelection();
        else if (op == "ESC") model.restore();
        else if (op == "LEFT") model.moveLeft(false);
        else if (op == "RIGHT") model.moveRight(false);
        else if (op == "S-LEFT") model.moveLeft(true);
        else if (op == "S-RIGHT") model.moveRight(true);
        else if (op == "HOME") model.moveHome(false);
        else if (op == "END") model.moveEnd(false);
        else if (op == "S-HOME") model.moveHome(true);
        else if (op == "S-END") model.moveEnd(true);
        else if (op == "ALL") model.selectAll();
        else if (op == "CUT") outcome.cut += model.cut();
        else if (op.starts_with("PASTE:")) {
            // "PASTE:" has six characters, so "PASTE:42" pastes "42" and "PASTE:" alone pastes an
            // empty text.
            if (!model.paste(op.substr(6)))
                ++outcome.refusals;
        } else
            FAIL_CHECK("unknown operation ", op);
    }
    return outcome;
}
}  // namespace

TEST_CASE("editing")
{
    struct Row {
        std::string name;
        std::string ops, display, text;
        int refusals, selStart, selLength;
    };
    // A bare caret before the end reports a selection of length 1, after the end length 0. So "42"
    // blanks the three selected positions, writes 4 and 2, and ends at start 2, length 1. The
    // start is the lower end whichever way the selection grew. The display always has three
    // positions, while the text drops trailing blanks but keeps leading and inner ones: " 5 "
    // reads " 5". A refused letter still blanks a selection of several positions, whereas a
    // refused paste changes nothing: "1<PASTE:999>" would need a fourth position and leaves "1  ".
    const Row rows[] = {
        {"nothing typed", "", "000", "000", 0, 0, 3},
        {"digit over the selection", "5", "5  ", "5", 0, 1, 1},
        {"4 then 2", "42", "42 ", "42", 0, 2, 1},
        {"three digits, cursor after the end", "123", "123", "123", 0, 3, 0},
        {"fourth digit is refused", "1234", "123", "123", 1, 3, 0},
        {"letter over the selection blanks it", "a", "   ", "", 1, 0, 1},
        {"blank over the selection blanks it", " ", "   ", "", 1, 0, 1},
        {"letter on one position changes nothing", "4a", "4  ", "4", 1, 1, 1},
        {"1, move on, 2 leaves an inner blank", "1<RIGHT>2", "1 2", "1 2", 0, 3, 0},
        {"leading blank", "<HOME><DEL><RIGHT>5", " 50", " 50", 0, 2, 1},
        {"blank, 5, blank", "<DEL>" "<RIGHT>5<DEL>", " 5 ", " 5", 0, 2, 1},
        {"two blanks and 7", "<DEL><END><LEFT>7", "  7", "  7", 0, 3, 0},
        {"backspace blanks the position before the cursor", "12<BS>", "1  ", "1", 0, 1, 1},
        {"backspace from the second position blanks the first", "1<BS>", "   ", "", 0, 0, 1},
        {"backspace at the first position does nothing", "<HOME><BS>", "000", "000", 0, 0, 1},
        {"backspace blanks a selection", "<BS>", "   ", "", 0, 0, 1},
        {"delete blanks the position at the cursor", "<HOME><RIGHT><DEL>", "0 0", "0 0", 0, 1, 1},
        {"delete after the end does nothing", "<END><DEL>", "000", "000", 0, 3, 0},
        {"escape restores the set text", "12<ESC>", "000", "000", 0, 0, 3},
        {"shift extends, typing blanks the selection first", "<HOME><S-RIGHT>7", "7 0", "7 0", 0, 1, 1},
        // The position at a bare caret shows selected, so extending starts
        // from it and every step shows.
        {"home, shift+right takes two positions", "<HOME><S-RIGHT>", "000", "000", 0, 0, 2},
        {"home, shift+right twice takes all", "<HOME><S-RIGHT><S-RIGHT>", "000", "000", 0, 0, 3},
        {"end, shift+left twice", "<END><S-LEFT><S-LEFT>", "000", "000", 0, 1, 2},
        {"end, shift+left three times", "<END><S-LEFT><S-LEFT><S-LEFT>", "000", "000", 0, 0, 3},
        {"shift+left from the second position extends", "<HOME><RIGHT><S-LEFT>", "000", "000", 0, 0, 2},
        {"shift+left then shift+right shrinks back", "<END><S-LEFT><S-LEFT><S-RIGHT>", "000", "000", 0, 2, 1},
        {"shift+home from the second position", "<HOME><RIGHT><S-HOME>", "000", "000", 0, 0, 2},
        {"shift+home from the end", "<END><S-HOME>", "000", "000", 0, 0, 3},
        {"shift+end from the second position", "<HOME><RIGHT><S-END>", "000", "000", 0, 1, 2},
        {"shift+end, then a digit", "<HOME><RIGHT><S-END>4", "04 ", "04", 0, 2, 1},
        {"left collapses a selection to its start", "<LEFT>", "000", "000", 0, 0, 1},
        {"right collapses a selection to its end", "<RIGHT>", "000", "000", 0, 3, 0},
        {"paste digits over the selection", "<PASTE:42>", "42 ", "42", 0, 2, 1},
        {"paste overwrites from the cursor", "1<PASTE:99>", "199", "199", 0, 3, 0},
        {"paste of a letter is refused", "<PASTE:4a>", "000", "000", 1, 0, 3},
        {"paste of a blank blanks its position", "<PASTE:4 >", "4  ", "4", 0, 2, 1},
        {"paste that does not fit is refused", "1<PASTE:999>", "1  ", "1", 1, 1, 1},
        {"paste of nothing changes nothing", "<PASTE:>", "000", "000", 0, 0, 3},
        {"cut blanks the selection", "<CUT>", "   ", "", 0, 0, 1},

    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        // A fresh model for each row, so no selection or restore point carries over from the row
        // before.
        MaskEditModel model;
        model.setText("000");
        // This comes after setText because entering the field fixes what <ESC> returns to;
        // "12<ESC>" must give back "000", selected as a whole.
        model.focusIn(true);
        const Outcome outcome = apply(model, row.ops);
        CHECK(model.displayText() == row.display);
        CHECK(model.text() == row.text);
        CHECK(outcome.refusals == row.refusals);
        CHECK(model.selection().start == row.selStart);
        CHECK(model.selection().length() == row.selLength);
    }
}

TEST_CASE("cut returns the selected positions")
{
    MaskEditModel model;
    model.setText("123");
    // The arguments are boundaries, not a start and a length: 1 to 3 covers the second and third
    // positions, hence "23". Cutting blanks them in place, and the 1 before them stays where it
    // was.
    model.select(1, 3);
    CHECK(model.cut() == "23");
    CHECK(model.displayText() == "1  ");
}

TEST_CASE("setting the text fills from the left")
{
    struct Row {
        std::string name;
        std::string given, display;
    };
    // Unlike a paste, setting never refuses: a non-digit becomes a blank in its own position, so
    // "a7" shows " 7 ", and characters beyond the third are dropped.
    const Row rows[] = {
        {"three digits", "000", "000"},
        {"short text", "5", "5  "},
        {"inner blank kept", "1 2", "1 2"},
        {"non-digits become blanks", "a7", " 7 "},
        {"too long is cut", "98765", "987"},
        {"empty", "", "   "},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        MaskEditModel model;
        model.setText(row.given);
        CHECK(model.displayText() == row.display);
        // Text set by the program counts as the unmodified state, even where the model had to
        // change what it was given.
        CHECK_FALSE(model.isModified());
    }
}

TEST_CASE("escape restores the text at focus")
{
    MaskEditModel model;
    model.setText("000");
    // With no focus yet, the digit replaces only the first position and gives "400"; the other
    // zeros stay.
    model.typeChar(U'4');   // an edit before the focus left
    model.focusIn(true);    // the restore point is the text on entering
    // The focus selected all three positions, so this digit leaves "9  ". Restoring must bring
    // back "400", not the "000" set at the start.
    model.typeChar(U'9');
    CHECK(model.isModified());
    CHECK(model.restore());
    CHECK(model.displayText() == "400");
    // The return value tells whether there was a change to take back. The first call already
    // returned the text to its restore point, so the second reports false.
    CHECK_FALSE(model.restore());  // nothing left to restore
}
