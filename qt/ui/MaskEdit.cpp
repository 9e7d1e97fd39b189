#include "MaskEdit.h"

#include "AlertSound.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

MaskEdit::MaskEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(MaskEditModel::Size);
    setAcceptDrops(true);
    showModel();
}

QString MaskEdit::maskedText() const
{
    return QString::fromLatin1(model_.text());
}

void MaskEdit::setMaskedText(const QString &text)
{
    model_.setText(text.toStdString());
    showModel();
}

void MaskEdit::showModel()
{
    const QString shown = QString::fromLatin1(model_.displayText());
    if (QLineEdit::text() != shown)
        QLineEdit::setText(shown);
    // The line edit only shows the model's selection, its cursor at the
    // model's caret end; it never decides the selection itself.
    const MaskEditModel::Range range = model_.selection();
    if (range.length() == 0)
        setCursorPosition(range.start);
    else if (model_.anchor() > model_.caret())
        setSelection(range.end, -range.length());
    else
        setSelection(range.start, range.length());
}

void MaskEdit::refuse()
{
    if (sound_)
        sound_->MessageBeep(AlertType::Default);
}

void MaskEdit::typeText(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (!model_.typeChar(c))
            refuse();
    }
    showModel();
}

bool MaskEdit::pasteText(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    // Characters outside Latin-1 become '?', which the model refuses too.
    const bool taken = model_.paste(std::string_view(latin.constData(), latin.size()));
    if (!taken)
        refuse();
    showModel();
    return taken;
}

void MaskEdit::cutToClipboard()
{
    QApplication::clipboard()->setText(QString::fromLatin1(model_.cut()));
    showModel();
}

void MaskEdit::copyToClipboard()
{
    QApplication::clipboard()->setText(QString::fromLatin1(model_.selectedText()));
}

void MaskEdit::pasteFromClipboard()
{
    pasteText(QApplication::clipboard()->text());
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::Undo)) {
        model_.restore();  // the same as Undo in the edit menu
        showModel();
    } else if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
    } else if (event->matches(QKeySequence::Cut)) {
        cutToClipboard();
    } else if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
    } else if (event->matches(QKeySequence::SelectAll)) {
        model_.selectAll();
        showModel();
    } else {
        switch (event->key()) {
        case Qt::Key_Left: model_.moveLeft(shift); break;
        case Qt::Key_Right: model_.moveRight(shift); break;
        case Qt::Key_Home: model_.moveHome(shift); break;
        case Qt::Key_End: model_.moveEnd(shift); break;
        case Qt::Key_Backspace: model_.backspace(); break;
        case Qt::Key_Delete: model_.deleteSelection(); break;
        case Qt::Key_Escape: model_.restore(); break;
        default: {
            const QString text = event->text();
            const bool typed = !text.isEmpty() && text.front().isPrint()
                               && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (!typed) {
                event->ignore();  // Enter, Tab and shortcuts belong to the window
                return;
            }
            typeText(text);
            return;
        }
        }
        showModel();
    }
    event->accept();
}

void MaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

void MaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const bool firstFocus = !focusedBefore_;
    focusedBefore_ = true;
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // The focus only came back, unless the window is activated for the
        // first time and gives the field the focus as its first control.
        if (firstFocus)
            model_.focusIn(true);
        break;
    case Qt::MouseFocusReason:
        model_.focusIn(false);  // the click places the cursor
        break;
    default:
        model_.focusIn(true);
        break;
    }
    showModel();
}

// The mouse selects positions in the model: a press puts the caret on the
// position under the pointer (Shift extends from the anchor), dragging moves
// the caret end, and a double click selects the whole field.
void MaskEdit::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int position = cursorPositionAt(event->position().toPoint());
    if (event->modifiers() & Qt::ShiftModifier)
        model_.select(model_.anchor(), position);
    else
        model_.select(position, position);
    selecting_ = true;
    showModel();
}

void MaskEdit::mouseMoveEvent(QMouseEvent *event)
{
    // Only a drag with the button held changes the selection; hovering never does.
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        model_.select(model_.anchor(), cursorPositionAt(event->position().toPoint()));
        showModel();
    }
    event->accept();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
    event->accept();
}

void MaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        model_.selectAll();
        showModel();
    }
    event->accept();
}

void MaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The usual edit menu, in the toolkit's own words, its commands going
    // through the mask.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool hasSelection = !model_.selectedText().empty();
    auto add = [menu](const char *name, const QString &text, QKeySequence::StandardKey key,
                      bool enabled, auto command) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        QAction *action =
            menu->addAction(shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, command);
    };
    add("edit-undo", QLineEdit::tr("&Undo"), QKeySequence::Undo, model_.isModified(),
        [this] { model_.restore(); showModel(); });
    menu->addSeparator();
    add("edit-cut", QLineEdit::tr("Cu&t"), QKeySequence::Cut, hasSelection,
        [this] { cutToClipboard(); });
    add("edit-copy", QLineEdit::tr("&Copy"), QKeySequence::Copy, hasSelection,
        [this] { copyToClipboard(); });
    add("edit-paste", QLineEdit::tr("&Paste"), QKeySequence::Paste,
        !QApplication::clipboard()->text().isEmpty(), [this] { pasteFromClipboard(); });
    add("edit-delete", QLineEdit::tr("Delete"), QKeySequence::UnknownKey, hasSelection,
        [this] { model_.deleteSelection(); showModel(); });
    menu->addSeparator();
    add("select-all", QLineEdit::tr("Select All"), QKeySequence::SelectAll, true,
        [this] { model_.selectAll(); showModel(); });
    menu->popup(event->globalPos());
    event->accept();
}

void MaskEdit::dragEnterEvent(QDragEnterEvent *event)
{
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
    const int anchor = model_.anchor(), caret = model_.caret();
    const int position = cursorPositionAt(event->position().toPoint());
    model_.select(position, position);
    if (pasteText(event->mimeData()->text())) {
        event->acceptProposedAction();
        return;
    }
    // Refused: the selection stays where it was, and the source is told that
    // nothing was taken, so that it keeps its text.
    model_.select(anchor, caret);
    showModel();
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}
