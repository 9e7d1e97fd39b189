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

namespace {
KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers)
{
    return {.shift = modifiers.testFlag(Qt::ShiftModifier),
            .ctrl = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier)};
}

FieldKey fieldKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: return FieldKey::Left;
    case Qt::Key_Right: return FieldKey::Right;
    case Qt::Key_Up: return FieldKey::Up;
    case Qt::Key_Down: return FieldKey::Down;
    case Qt::Key_Home: return FieldKey::Home;
    case Qt::Key_End: return FieldKey::End;
    case Qt::Key_Backspace: return FieldKey::Backspace;
    case Qt::Key_Delete: return FieldKey::Delete;
    case Qt::Key_Insert: return FieldKey::Insert;
    case Qt::Key_Escape: return FieldKey::Escape;
    case Qt::Key_A: return FieldKey::A;
    case Qt::Key_C: return FieldKey::C;
    case Qt::Key_V: return FieldKey::V;
    case Qt::Key_X: return FieldKey::X;
    case Qt::Key_Z: return FieldKey::Z;
    default: break;
    }
    // Under another keyboard layout the letter keys report that layout's
    // letters; the toolkit still knows them as the standard shortcuts.
    const std::pair<QKeySequence::StandardKey, FieldKey> shortcuts[] = {
        {QKeySequence::SelectAll, FieldKey::A}, {QKeySequence::Copy, FieldKey::C},
        {QKeySequence::Paste, FieldKey::V},     {QKeySequence::Cut, FieldKey::X},
        {QKeySequence::Undo, FieldKey::Z}};
    for (const auto &[shortcut, key] : shortcuts) {
        if (event->modifiers().testFlag(Qt::ControlModifier) && event->matches(shortcut))
            return key;
    }
    return FieldKey::Other;
}

// The label of an edit-menu command in the toolkit's own words, with its key.
QString commandText(EditCommand command)
{
    auto withKey = [](const QString &text, QKeySequence::StandardKey key) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        return shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut;
    };
    switch (command) {
    case EditCommand::Undo: return withKey(QLineEdit::tr("&Undo"), QKeySequence::Undo);
    case EditCommand::Cut: return withKey(QLineEdit::tr("Cu&t"), QKeySequence::Cut);
    case EditCommand::Copy: return withKey(QLineEdit::tr("&Copy"), QKeySequence::Copy);
    case EditCommand::Paste: return withKey(QLineEdit::tr("&Paste"), QKeySequence::Paste);
    case EditCommand::Delete: return QLineEdit::tr("Delete");
    case EditCommand::SelectAll: return withKey(QLineEdit::tr("Select All"), QKeySequence::SelectAll);
    case EditCommand::Separator: break;
    }
    return {};
}

const char *commandName(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: return "edit-undo";
    case EditCommand::Cut: return "edit-cut";
    case EditCommand::Copy: return "edit-copy";
    case EditCommand::Paste: return "edit-paste";
    case EditCommand::Delete: return "edit-delete";
    case EditCommand::SelectAll: return "select-all";
    case EditCommand::Separator: break;
    }
    return "";
}
}  // namespace

std::string MaskEdit::SystemClipboard::text() const
{
    return QApplication::clipboard()->text().toStdString();
}

void MaskEdit::SystemClipboard::setText(const std::string &text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

MaskEdit::MaskEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(MaskEditModel::Size);
    setAcceptDrops(true);
    showModel();
}

QString MaskEdit::maskedText() const
{
    return QString::fromStdString(model().text());
}

void MaskEdit::setMaskedText(const QString &text)
{
    controller_.setText(text.toStdString());
    showModel();
}

// The line edit only shows the model's selection, its cursor at the model's
// caret end; it never decides the selection itself.
void MaskEdit::showModel()
{
    const QString shown = QString::fromStdString(model().displayText());
    if (QLineEdit::text() != shown)
        QLineEdit::setText(shown);
    const MaskEditModel::Range range = model().selection();
    if (range.length() == 0)
        setCursorPosition(range.start);
    else if (model().anchor() > model().caret())
        setSelection(range.end, -range.length());
    else
        setSelection(range.start, range.length());
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    const KeyModifiers modifiers = modifiersOf(event->modifiers());
    bool taken = controller_.keyPress(fieldKey(event), modifiers);
    if (!taken) {
        for (const char32_t c : event->text().toUcs4())
            taken = controller_.typeCharacter(c, modifiers) || taken;
    }
    if (!taken) {
        event->ignore();  // Enter, Tab and shortcuts belong to the window
        return;
    }
    showModel();
    event->accept();
}

void MaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    for (const char32_t c : event->commitString().toUcs4())
        controller_.typeCharacter(c);
    showModel();
    event->accept();
}

void MaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason: controller_.focusIn(FocusCause::Mouse); break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: controller_.focusIn(FocusCause::Keyboard); break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: controller_.focusIn(FocusCause::WindowActivated); break;
    default: controller_.focusIn(FocusCause::Program); break;
    }
    showModel();
}

void MaskEdit::mousePressEvent(QMouseEvent *event)
{
    const PointerButton button = event->button() == Qt::LeftButton    ? PointerButton::Left
                                 : event->button() == Qt::RightButton ? PointerButton::Right
                                                                      : PointerButton::Middle;
    controller_.pointerPress(button, cursorPositionAt(event->position().toPoint()),
                             modifiersOf(event->modifiers()));
    showModel();
    event->accept();
}

void MaskEdit::mouseMoveEvent(QMouseEvent *event)
{
    controller_.pointerMove(cursorPositionAt(event->position().toPoint()),
                            event->buttons().testFlag(Qt::LeftButton));
    showModel();
    event->accept();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        controller_.pointerRelease(PointerButton::Left);
    event->accept();
}

void MaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        controller_.doubleClick(PointerButton::Left);
        showModel();
    }
    event->accept();
}

void MaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The controller's edit menu, in the toolkit's own words.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const EditCommand command : EditMenu) {
        if (command == EditCommand::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(commandText(command));
        action->setObjectName(QLatin1String(commandName(command)));
        action->setEnabled(controller_.enabled(command));
        connect(action, &QAction::triggered, menu, [this, command] {
            controller_.run(command);
            showModel();
        });
    }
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
    const int position = cursorPositionAt(event->position().toPoint());
    const bool taken = controller_.drop(position, event->mimeData()->text().toStdString());
    showModel();
    if (taken) {
        event->acceptProposedAction();
        return;
    }
    // The source is told that nothing was taken, so that it keeps its text.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}
