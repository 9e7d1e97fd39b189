// Editing model of the three-position number field (mask "999;0; "):
// every position holds a digit or a blank, and the text reads back without
// trailing blanks. Every front end drives its field through it, and it is
// tested and fuzzed on its own.
//
// The selection is kept as anchor and caret (0..3). With nothing explicitly
// selected the position at the caret counts as selected, so typing overwrites
// it; at the caret 3 nothing is selected and no character is taken.
#pragma once

#include "Input.h"

#include <string>
#include <string_view>

class MaskEditModel {
public:
    static constexpr int Size = FieldPositions;

    struct Range {
        int start = 0;
        int end = 0;  // one past the last selected position
        int length() const { return end - start; }
    };

    MaskEditModel();

    std::string displayText() const { return positions_; }  // always three characters
    std::string text() const;                                // trailing blanks removed
    Range selection() const;
    int anchor() const { return anchor_; }  // where a selection started
    int caret() const { return caret_; }    // where it ends; moves with the cursor
    bool isModified() const { return positions_ != restorePoint_; }

    // Text set by the program: digits fill the positions from the left, anything
    // else leaves a blank. It becomes the text Esc restores.
    void setText(std::string_view text);
    // The field got the focus; selectAll when it came by keyboard or program.
    void focusIn(bool selectAll);

    // Editing. Those returning bool return false when the input is refused,
    // which the widget answers with the default alert sound.
    bool typeChar(char32_t c);
    void backspace();
    void deleteSelection();
    bool restore();  // Esc: back to the restore point; true if the text changed
    std::string cut();
    // Digits and blanks fill the positions from the selection's start; a text
    // with any other character, or one that does not fit, is refused.
    bool paste(std::string_view text);

    // Navigation and selection.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveHome(bool extend);
    void moveEnd(bool extend);
    void select(int anchor, int caret);
    void selectAll() { select(0, Size); }
    std::string selectedText() const;

private:
    void blank(Range range);
    void showCaretAsSelection(bool leftwards);
    void placeCaret(int position) { anchor_ = caret_ = position; }

    std::string positions_;
    std::string restorePoint_;
    int anchor_ = 0;
    int caret_ = 0;
};
