#include "FormWindow.h"

#include "Application.h"
#include "JpegDecoder.h"
#include "MaskEdit.h"
#include "Pictures.h"
#include "Texts.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

FocusCause focusCause(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason: return FocusCause::Mouse;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: return FocusCause::Keyboard;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: return FocusCause::WindowActivated;
    default: return FocusCause::Program;
    }
}

QColor designColour(Forms::Colour colour, const QPalette &desktop)
{
    if (!Forms::isSystemColour(colour))
        return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    switch (Forms::systemColourOf(colour)) {
    case Forms::SystemColour::WindowText: return desktop.color(QPalette::WindowText);
    case Forms::SystemColour::Window: return desktop.color(QPalette::Window);
    case Forms::SystemColour::ButtonFace: return desktop.color(QPalette::Button);
    case Forms::SystemColour::ButtonText: return desktop.color(QPalette::ButtonText);
    case Forms::SystemColour::ButtonLight: return desktop.color(QPalette::Light);
    case Forms::SystemColour::ButtonShadow: return desktop.color(QPalette::Dark);
    case Forms::SystemColour::Highlight: return desktop.color(QPalette::Highlight);
    case Forms::SystemColour::HighlightText: return desktop.color(QPalette::HighlightedText);
    case Forms::SystemColour::GrayText: return desktop.color(QPalette::Disabled, QPalette::WindowText);
    case Forms::SystemColour::Link: return desktop.color(QPalette::Link);
    }
    return desktop.color(QPalette::WindowText);
}

Forms::Scheme desktopScheme(const QPalette &desktop)
{
    const auto plain = [](const QColor &c) {
        return static_cast<Forms::Colour>(c.red() | c.green() << 8 | c.blue() << 16);
    };
    return Forms::schemeOf(false, plain(desktop.color(QPalette::Window)), plain(desktop.color(QPalette::WindowText)));
}

QFont designFont(const Forms::Font &font)
{
    QFont qtFont(QString::fromLatin1(Forms::OutlineFontFamily), font.points());
    qtFont.setBold(font.bold);
    return qtFont;
}

namespace {
// A link label takes the focus from the keyboard and shows it with a dotted
// frame, as the platform's links do.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

KeyModifiers modifiersOf(Qt::KeyboardModifiers modifiers)
{
    return {.shift = modifiers.testFlag(Qt::ShiftModifier),
            .ctrl = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier),
            .meta = modifiers.testFlag(Qt::MetaModifier)};
}

Key keyOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_F10: return Key::F10;
    case Qt::Key_Menu: return Key::Menu;
    case Qt::Key_A: return Key::A;
    case Qt::Key_C: return Key::C;
    case Qt::Key_V: return Key::V;
    case Qt::Key_X: return Key::X;
    case Qt::Key_Z: return Key::Z;
    default: break;
    }
    // Under another keyboard layout the letter keys report that layout's
    // letters; the toolkit still knows them as the standard shortcuts.
    const std::pair<QKeySequence::StandardKey, Key> shortcuts[] = {
        {QKeySequence::SelectAll, Key::A}, {QKeySequence::Copy, Key::C}, {QKeySequence::Paste, Key::V},
        {QKeySequence::Cut, Key::X},       {QKeySequence::Undo, Key::Z}};
    for (const auto &[shortcut, key] : shortcuts) {
        if (event->matches(shortcut))
            return key;
    }
    return Key::Other;
}

PointerButton buttonOf(Qt::MouseButton button)
{
    return button == Qt::RightButton ? PointerButton::Right
           : button == Qt::MiddleButton ? PointerButton::Middle
                                        : PointerButton::Left;
}


QWidget *makeControl(QWidget *form, const Forms::Form &description, const Forms::Control &control,
                     Application &application)
{
    switch (control.kind) {
    case Forms::Kind::Label:
    case Forms::Kind::Picture: {
        auto *label = control.link != Forms::Link::None ? new LinkLabel(form) : new QLabel(form);
        // The name is set before the text: accessibility tells the labels
        // apart by their names as soon as a text is first set.
        label->setObjectName(QLatin1String(control.name));
        label->setTextFormat(Qt::PlainText);
        if (control.link != Forms::Link::None)
            label->setCursor(Qt::PointingHandCursor);
        return label;
    }
    case Forms::Kind::Field: {
        auto *field = new MaskEdit(application, description, control, form);
        field->setObjectName(QLatin1String(control.name));
        return field;
    }
    case Forms::Kind::Button: {
        auto *button = new QPushButton(form);
        button->setObjectName(QLatin1String(control.name));
        // The glyphs are ready pixels; an icon from a PNG would load the
        // image decoders (and every image-format plug-in) at start-up.
        if (control.glyph != Forms::Glyph::None)
            button->setIcon(QIcon(QPixmap::fromImage(control.glyph == Forms::Glyph::Ok ? okGlyph() : exitGlyph())));
        button->setIconSize(QSize(18, 18));
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, form, [&application, &control] { application.click(control); });
        if (control.look == Forms::ButtonLook::Win31) {
            // The older, plainer button look.
            if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"))) {
                classic->setParent(button);
                button->setStyle(classic);
            }
        }
        return button;
    }
    case Forms::Kind::Box:
    case Forms::Kind::Frame: {
        auto *bevel = new QFrame(form);
        bevel->setObjectName(QLatin1String(control.name));
        bevel->setFrameShape(QFrame::Box);
        bevel->setFrameShadow(QFrame::Sunken);
        return bevel;
    }
    }
    return nullptr;
}
}  // namespace

FormWindow::FormWindow(const Forms::Form &form, Application &application) : form_(form), application_(application)
{
    setObjectName(QLatin1String(form.name));
    setWindowTitle(QString::fromStdString(localized(form.caption)));
    setFont(designFont(form.font));
    resize(form.clientWidth, form.clientHeight);
    // The window's palette first, so that each control's starts from it.
    const QPalette desktop = QGuiApplication::palette();
    const Forms::Scheme scheme = desktopScheme(desktop);
    const Forms::Palette colours = Forms::palette(form, scheme);
    setPalette(formPalette(form, scheme, desktop));
    for (const Forms::Control &control : form.controls) {
        QWidget *made = makeControl(this, form, control, application);
        made->setGeometry(control.left, control.top, control.width, control.height);
        if (control.font.height != form.font.height || control.font.bold != form.font.bold)
            made->setFont(designFont(control.font));
        if (const Forms::Colour text = Forms::textColour(control, scheme); text != colours.text) {
            QPalette palette = made->palette();
            palette.setColor(QPalette::WindowText, designColour(text, desktop));
            made->setPalette(palette);
        }
        // Only the controls in the Tab order take the focus, and only as the
        // program gives it.
        made->setFocusPolicy(control.tabOrder >= 0 ? Qt::TabFocus : Qt::NoFocus);
        made->setVisible(control.visible);
        made->installEventFilter(this);
        widgets_.push_back(made);
    }
    installEventFilter(this);

    // A fixed frame at the designed screen position, with only the close box
    // (and for a dialog the window menu), filled with the form's colour.
    const Qt::WindowFlags buttons = form.border == Forms::Border::Dialog
                                        ? Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                        : Qt::WindowCloseButtonHint;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
    setFixedSize(size());
    move(form.left, form.top);  // places the outer frame
    setAutoFillBackground(true);
    // The form itself takes the keys when no control has the focus.
    setFocusPolicy(Qt::ClickFocus);
    // Ending the program is the program's business, not the last window's.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (form.focusFirstControl)
        prepare();  // shown at once: measured now
}

QWidget *FormWindow::widget(const Forms::Control &control) const
{
    return widgets_.at(static_cast<std::size_t>(form_.indexOf(control)));
}

const Forms::Control *FormWindow::controlOf(const QObject *widget) const
{
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i] == widget)
            return &form_.controls[i];
    }
    return nullptr;
}

const Forms::Control *FormWindow::controlAt(QPoint point) const
{
    // The topmost control first: a later control lies above an earlier one.
    for (std::size_t i = widgets_.size(); i-- > 0;) {
        if (!widgets_[i]->isHidden() && widgets_[i]->geometry().contains(point))
            return &form_.controls[i];
    }
    return nullptr;
}

void FormWindow::activate(const Forms::Control &control)
{
    application_.click(control);
}

// A window may never be opened: its labels are measured and its portrait
// decoded only when it is about to show for the first time.
void FormWindow::prepare()
{
    if (prepared_)
        return;
    prepared_ = true;
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const Forms::Control &control = form_.controls[i];
        if (control.kind == Forms::Kind::Label && control.visible)
            widgets_[i]->adjustSize();  // labels size themselves to their caption
        if (control.kind == Forms::Kind::Picture) {
            QFile portrait(QStringLiteral(":/portrait.jpg"));
            if (portrait.open(QIODevice::ReadOnly)) {
                const QImage picture = decodeJpeg(portrait.readAll());
                if (!picture.isNull()) {
                    auto *image = static_cast<QLabel *>(widgets_[i]);
                    image->setPixmap(QPixmap::fromImage(picture));
                    image->resize(picture.size());  // shown at its natural size
                }
            }
        }
    }
}

void FormWindow::setVisible(bool visible)
{
    if (visible)
        prepare();
    QWidget::setVisible(visible);
}

QPalette FormWindow::formPalette(const Forms::Form &form, Forms::Scheme scheme, const QPalette &desktop)
{
    const Forms::Palette colours = Forms::palette(form, scheme);
    const auto colour = [&](Forms::Colour c) { return designColour(c, desktop); };
    QPalette palette(colour(colours.buttonFace), colour(colours.ground));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, colour(colours.text));
        palette.setColor(group, QPalette::Base, colour(colours.fieldGround));
        palette.setColor(group, QPalette::Text, colour(colours.fieldText));
        palette.setColor(group, QPalette::ButtonText, colour(colours.buttonText));
        palette.setColor(group, QPalette::Light, colour(colours.buttonLight));
        palette.setColor(group, QPalette::Dark, colour(colours.buttonShadow));
        palette.setColor(group, QPalette::Highlight, colour(colours.selection));
        palette.setColor(group, QPalette::HighlightedText, colour(colours.selectionText));
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colour(colours.disabledText));
    if (scheme == Forms::Scheme::HighContrast) {
        for (const QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited, QPalette::ToolTipBase,
                                               QPalette::ToolTipText, QPalette::PlaceholderText})
            palette.setColor(role, desktop.color(role));
    } else {
        palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        palette.setColor(QPalette::Link, QColor(0, 0, 255));
        palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
        palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setColor(QPalette::ToolTipText, Qt::black);
        palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    }
    // Every role of every group is stated, so no role falls through to the
    // desktop's palette.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole)
                palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // The program closes the form (it only hides it) or ends.
    event->ignore();
    application_.closeRequested(form_);
}

bool FormWindow::focusNextPrevChild(bool)
{
    return true;
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || (target != this && target->parentWidget() != this))
        return false;
    const Forms::Control *control = controlOf(target);
    const bool field = control && control->kind == Forms::Kind::Field;
    const bool button = control && control->kind == Forms::Kind::Button;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Every key is the program's; what it does not take, nothing here does
        // either (the field never edits by itself).
        const auto *key = static_cast<QKeyEvent *>(event);
        KeyModifiers modifiers = modifiersOf(key->modifiers());
        if (key->key() == Qt::Key_Backtab)
            modifiers.shift = true;
        if (application_.key(keyOf(key), modifiers) == KeyResult::Passed) {
            for (const char32_t c : key->text().toUcs4())
                application_.character(c, modifiers);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (field)
            return false;  // the field's own (MaskEdit)
        const QPoint at = target->mapTo(this, mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress)
            application_.pointerPress(form_, controlAt(at), buttonOf(mouse->button()), {at.x(), at.y()},
                                      modifiersOf(mouse->modifiers()));
        // A button also takes its left press itself: it shows it pressed, and
        // its click comes on the release.
        return !(button && mouse->button() == Qt::LeftButton);
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (field || (button && mouse->button() == Qt::LeftButton))
            return false;
        // A link's click: pressed and released on it with the left button.
        if (control && control->link != Forms::Link::None && mouse->button() == Qt::LeftButton
            && target->rect().contains(mouse->position().toPoint()))
            application_.click(*control);
        return true;
    }
    case QEvent::ContextMenu: {
        // The pointer's gesture (the menu key is the program's as a key).
        const auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() == QContextMenuEvent::Mouse && !field) {
            const QPoint at = target->mapTo(this, request->pos());
            application_.contextMenu(form_, controlAt(at), {at.x(), at.y()});
        }
        return !field;
    }
    case QEvent::FocusIn:
        if (!field)  // the field tells of its own focus, once it has shown it
            application_.controlFocused(form_, control, focusCause(static_cast<QFocusEvent *>(event)->reason()));
        return false;
    default:
        return false;
    }
}
