/*
 * Edits a fixed-length string in which a blank marks an empty position, so edits overwrite in
 * place and nothing shifts sideways. Typing, deleting and pasting take their range from
 * selection(), which derives it from anchor and caret, change positions there, then collapse both
 * ends with placeCaret. setText and focusIn record the restore point; the edits leave it alone, so
 * restore() can undo them all at once.
 */
#include "MaskEditModel.h"

#include <algorithm>

namespace {
constexpr char Blank = ' ';

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

int clampPosition(int position)
{
    return std::clamp(position, 0, MaskEditModel::Size);
}
}  // namespace

// The copy relies on positions_ being declared before restorePoint_, since members are initialized
// in declaration order.
MaskEditModel::MaskEditModel() : positions_(Size, Blank), restorePoint_(positions_) {}

std::string MaskEditModel::text() const
{
    // Inner and leading blanks stay: " 5 " reads back as " 5".
    const auto last = positions_.find_last_not_of(Blank);
    return last == std::string::npos ? std::string() : positions_.substr(0, last + 1);
}

MaskEditModel::Range MaskEditModel::selection() const
{
    Range range{std::min(anchor_, caret_), std::max(anchor_, caret_)};
    // A caret at 1 gives the range 1 to 2; at Size the range stays empty, which typeChar tests
    // for.
    if (range.length() == 0 && range.start < Size)
        range.end = range.start + 1;
    return range;
}

void MaskEditModel::setText(std::string_view text)
{
    for (int i = 0; i < Size; ++i) {
        const bool digit = i < static_cast<int>(text.size()) && isDigit(text[i]);
        positions_[i] = digit ? text[i] : Blank;
    }
    restorePoint_ = positions_;
    placeCaret(0);
}

void MaskEditModel::focusIn(bool selectAllText)
{
    restorePoint_ = positions_;
    if (selectAllText)
        selectAll();
}

void MaskEditModel::blank(Range range)
{
    for (int i = range.start; i < range.end; ++i)
        positions_[i] = Blank;
}

bool MaskEditModel::typeChar(char32_t c)
{
    const Range range = selection();
    // A longer selection is cleared even if the character is then refused: a letter typed over
    // three selected digits leaves three blanks and returns false.
    if (range.length() > 1) {
        blank(range);
        placeCaret(range.start);
    }
    if (range.length() == 0 || !isDigit(c))
        return false;
    positions_[range.start] = static_cast<char>(c);
    placeCaret(range.start + 1);
    return true;
}

void MaskEditModel::backspace()
{
    const Range range = selection();
    if (range.length() > 1) {
        blank(range);
        placeCaret(range.start);
    } else if (range.start > 0) {
        // With the caret at 2, position 1 is blanked and becomes the current one; position 2 keeps
        // its digit.
        positions_[range.start - 1] = Blank;
        placeCaret(range.start - 1);
    }
}

void MaskEditModel::deleteSelection()
{
    const Range range = selection();
    blank(range);
    placeCaret(range.start);
}

bool MaskEditModel::restore()
{
    if (!isModified())
        return false;
    positions_ = restorePoint_;
    selectAll();
    return true;
}

std::string MaskEditModel::selectedText() const
{
    const Range range = selection();
    return positions_.substr(range.start, range.length());
}

std::string MaskEditModel::cut()
{
    // Read before deleteSelection blanks these positions.
    std::string taken = selectedText();
    deleteSelection();
    return taken;
}

bool MaskEditModel::paste(std::string_view text)
{
    const Range range = selection();
    const bool fits = std::all_of(text.begin(), text.end(),
                                  [](char c) { return c == Blank || isDigit(static_cast<unsigned char>(c)); });
    // Tested before any change, so a refused paste keeps text and selection. Two characters at
    // start 2 would end at 4 and are refused.
    if (!fits || range.start + static_cast<int>(text.size()) > Size)
        return false;
    if (text.empty())
        return true;
    if (range.length() > 1)
        blank(range);
    // Removes as many positions as it inserts, keeping the length at Size.
    positions_.replace(range.start, text.size(), text);
    placeCaret(range.start + static_cast<int>(text.size()));
    return true;
}

void MaskEditModel::showCaretAsSelection(bool leftwards)
{
    // A bare caret on a position already shows that position selected, so
    // extending starts from that one-position selection.
    if (anchor_ == caret_ && caret_ < Size) {
        if (leftwards)
            anchor_ = caret_ + 1;
        else
            caret_ = caret_ + 1;
    }
}

void MaskEditModel::moveLeft(bool extend)
{
    if (extend) {
        // From a bare caret at 1 the anchor becomes 2 and the caret then moves to 0, so positions
        // 0 and 1 are selected.
        showCaretAsSelection(true);
        caret_ = clampPosition(caret_ - 1);
    } else {
        const Range range = selection();
        placeCaret(range.length() > 1 ? range.start : clampPosition(range.start - 1));
    }
}

void MaskEditModel::moveRight(bool extend)
{
    if (extend) {
        showCaretAsSelection(false);
        caret_ = clampPosition(caret_ + 1);
    } else {
        const Range range = selection();
        placeCaret(range.length() > 1 ? range.end : clampPosition(range.start + 1));
    }
}

void MaskEditModel::moveHome(bool extend)
{
    if (extend)
        showCaretAsSelection(true);
    else
        anchor_ = 0;
    caret_ = 0;
}

void MaskEditModel::moveEnd(bool extend)
{
    if (extend)
        showCaretAsSelection(false);
    else
        anchor_ = Size;
    caret_ = Size;
}

void MaskEditModel::select(int anchor, int caret)
{
    anchor_ = clampPosition(anchor);
    caret_ = clampPosition(caret);
}
