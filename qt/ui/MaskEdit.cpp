/*
 * Hands a number field's input to the Application and shows what a MaskEditModel holds. Presses,
 * moves, drops and committed input-method text go out through application_, with pointer positions
 * turned into cursor positions in the text, and most handlers leave out the QLineEdit version so
 * that it cannot edit or select by itself. What the program makes of them comes back through
 * show().
 */
#include "MaskEdit.h"

#include "Application.h"
#include "FormWindow.h"
#include "Forms.h"
#include "MaskEditModel.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QPointingDevice>
#include <QKeyEvent>
#include <QMimeData>

namespace {
// Buttons other than right and middle, such as a back button, count as left.
PointerButton buttonOf(Qt::MouseButton button)
{
    return button == Qt::RightButton ? PointerButton::Right
           : button == Qt::MiddleButton ? PointerButton::Middle
                                        : PointerButton::Left;
}

KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers)
{
    return {.shift = modifiers.testFlag(Qt::ShiftModifier),
            .ctrl = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier),
            .meta = modifiers.testFlag(Qt::MetaModifier)};
}

}  // namespace

MaskEdit::MaskEdit(Application &application, const Forms::Form &form, const Forms::Control &control,
                   QWidget *parent)
    : QLineEdit(parent), application_(application), form_(form), control_(control)
{
    // QLineEdit cuts longer text to this length, even when it comes from setText.
    setMaxLength(3);
    setAcceptDrops(true);
    QLineEdit::setText(QString::fromUtf8(control.caption));
}

// The line edit only shows the model's selection, its cursor at the model's
// caret end; it never decides the selection itself.
void MaskEdit::show(const MaskEditModel &model)
{
    const QString shown = QString::fromStdString(model.displayText());
    if (QLineEdit::text() != shown)
        QLineEdit::setText(shown);
    // The selection must follow setText, which clears it and moves the cursor to the end. A
    // negative length leaves the cursor at the start: anchor 3 and caret 1 give setSelection(3,
    // -2), while anchor 1 and caret 3 give setSelection(1, 2).
    const MaskEditModel::Range range = model.selection();
    if (range.length() == 0)
        setCursorPosition(range.start);
    else if (model.anchor() > model.caret())
        setSelection(range.end, -range.length());
    else
        setSelection(range.start, range.length());
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    event->ignore();  // the window's (its event filter has had it)
}

void MaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text counts, not a composition in progress. UCS-4 keeps a character outside
    // the basic plane whole instead of sending two surrogates.
    for (const char32_t c : event->commitString().toUcs4())
        application_.character(c);
    event->accept();
}

void MaskEdit::focusInEvent(QFocusEvent *event)
{
    // The base class goes first because it may select the whole text on a Tab focus; whatever the
    // program shows in answer then comes after that.
    QLineEdit::focusInEvent(event);
    application_.controlFocused(form_, &control_, focusCause(event->reason()));
}

void MaskEdit::mousePressEvent(QMouseEvent *event)
{
    // The program gets the point in window coordinates, as FormWindow reports its own presses, and
    // separately the cursor position nearest to it in the text.
    const QPoint at = mapTo(window(), event->position().toPoint());
    const bool touch = event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    application_.pointerPress(form_, &control_, buttonOf(event->button()), {at.x(), at.y()},
                              modifiersOf(event->modifiers()), cursorPositionAt(event->position().toPoint()),
                              touch ? Pointer::Touch : Pointer::Mouse);
    event->accept();
}

void MaskEdit::mouseMoveEvent(QMouseEvent *event)
{
    // A line edit tracks the mouse, so moves arrive with no button held too. The flag tells a drag
    // from a hover; it reads buttons(), since button() is NoButton for a move.
    application_.pointerMove(control_, cursorPositionAt(event->position().toPoint()),
                             event->buttons().testFlag(Qt::LeftButton));
    event->accept();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    application_.pointerRelease(control_, buttonOf(event->button()));
    event->accept();
}

void MaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press, so the program sees press, release, double
    // click, release.
    application_.doubleClick(control_, buttonOf(event->button()));
    event->accept();
}

void MaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The pointer's gesture (the menu key is the program's as a key).
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QPoint at = mapTo(window(), event->pos());
        application_.contextMenu(form_, &control_, {at.x(), at.y()});
    }
    // Accepted for the menu key as well, so that the request does not go on to the parent.
    event->accept();
}

void MaskEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Any text may hover here; whether it fits is decided at the drop.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void MaskEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void MaskEdit::dropEvent(QDropEvent *event)
{
    const int position = cursorPositionAt(event->position().toPoint());
    // The program puts the text in, not the line edit. Accepting the proposed action lets the
    // source of a move remove its own copy, so it happens only once drop() has returned true.
    if (application_.drop(position, event->mimeData()->text().toStdString())) {
        event->acceptProposedAction();
        return;
    }
    // The source is told that nothing was taken, so that it keeps its text.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}
