#include "QtView.h"

#include "Accessibility.h"
#include "Application.h"
#include "ErrorBox.h"
#include "FormWindow.h"
#include "Forms.h"
#include "MaskEdit.h"
#include "ShellOpen.h"
#include "SystemAlertSound.h"
#include "SystemClock.h"
#include "Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

namespace {
// The label of an edit command in the toolkit's own words, with its key.
QString commandText(MenuCommand command)
{
    auto withKey = [](const QString &text, QKeySequence::StandardKey key) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        return shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut;
    };
    switch (command) {
    case MenuCommand::Undo: return withKey(QLineEdit::tr("&Undo"), QKeySequence::Undo);
    case MenuCommand::Cut: return withKey(QLineEdit::tr("Cu&t"), QKeySequence::Cut);
    case MenuCommand::Copy: return withKey(QLineEdit::tr("&Copy"), QKeySequence::Copy);
    case MenuCommand::Paste: return withKey(QLineEdit::tr("&Paste"), QKeySequence::Paste);
    case MenuCommand::Delete: return QLineEdit::tr("Delete");
    case MenuCommand::SelectAll: return withKey(QLineEdit::tr("Select All"), QKeySequence::SelectAll);
    case MenuCommand::N1: break;
    }
    return {};
}

const char *commandName(MenuCommand command)
{
    switch (command) {
    case MenuCommand::N1: return "N1";
    case MenuCommand::Undo: return "edit-undo";
    case MenuCommand::Cut: return "edit-cut";
    case MenuCommand::Copy: return "edit-copy";
    case MenuCommand::Paste: return "edit-paste";
    case MenuCommand::Delete: return "edit-delete";
    case MenuCommand::SelectAll: return "select-all";
    }
    return "";
}

Qt::FocusReason reasonOf(FocusCause cause)
{
    switch (cause) {
    case FocusCause::Keyboard: return Qt::TabFocusReason;
    case FocusCause::Mouse:
    case FocusCause::Touch: return Qt::MouseFocusReason;
    case FocusCause::WindowActivated: return Qt::ActiveWindowFocusReason;
    case FocusCause::Program: break;
    }
    return Qt::OtherFocusReason;
}
}  // namespace

QtView::QtView() : QtView(systemAlertSound(), systemClock()) {}

QtView::QtView(AlertSound &sound, const Clock &clock) : sound_(sound), clock_(clock)
{
    Q_ASSERT(qApp);
    // The program's words in the language the core chooses for the user's
    // preferred languages, and the toolkit's own (edit menus, message box
    // buttons) in the same one, whatever the locale: one language in every
    // window. The toolkit's words are English where no translation is loaded.
    std::vector<std::string> preferred;
    for (const QString &name : QLocale().uiLanguages())
        preferred.push_back(name.toStdString());
    setLanguage(chooseLanguage(preferred));
    if (toolkitWords_.load(QStringLiteral("qtbase_") + QString::fromStdString(language()),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitWords_);
    // The forms use their outline family (Liberation Sans), the installed
    // font closest in width to the one they were designed in. Naming an installed family
    // matters: an unknown one costs a fallback search at the first text.
    // Only where it is missing does the nearest that may be there stand in:
    // a family with substitutes makes the toolkit work out its whole fallback
    // list at each new font (about 5 % of start-up), even when nothing falls
    // back. (The font list is read at the first text anyway.)
    const QString designFamily = QString::fromLatin1(Forms::OutlineFontFamily);
    if (!QFontDatabase::families().contains(designFamily))
        QFont::insertSubstitutions(designFamily,
                                   {QStringLiteral("Arial"), QString::fromLatin1(Forms::FontFamily),
                                    QStringLiteral("DejaVu Sans")});
    // It is also every control's default (menus, message boxes), so one font
    // serves the whole program.
    QApplication::setFont(QFont(designFamily, 8));
    // The program ends when it says so, whatever window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();  // before any window exists: they are described from their creation on
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &QtView::focusWindowChanged);
}

QtView::~QtView()
{
    // The windows go in the reverse order of their creation.
    windows_.erase(&Forms::Form2);
    windows_.clear();
    QCoreApplication::removeTranslator(&toolkitWords_);
}

void QtView::attach(Application &application)
{
    application_ = &application;
}

int QtView::run()
{
    if (ended_)
        return 0;
    return QApplication::exec();
}

FormWindow *QtView::window(const Forms::Form &form)
{
    std::unique_ptr<FormWindow> &made = windows_[&form];
    if (!made) {
        Q_ASSERT(application_);
        made = std::make_unique<FormWindow>(form, *application_);
        if (&form == &Forms::Form1) {
            // Screen readers speak a notification when it shows, while the
            // focus stays where it is; it is of no size, so nothing is drawn.
            announcer_ = new QLabel(made.get());
            announcer_->setObjectName(QStringLiteral("Announcer"));
            announcer_->setGeometry(0, 0, 0, 0);
            announcer_->hide();
        }
    }
    return made.get();
}

const Forms::Form *QtView::formOf(const Forms::Control &control) const
{
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        if (&control >= form->controls.data() && &control < form->controls.data() + form->controls.size())
            return form;
    }
    return nullptr;
}

QWidget *QtView::widget(const Forms::Control &control)
{
    const Forms::Form *form = formOf(control);
    return form ? window(*form)->widget(control) : nullptr;
}

void QtView::createForm(const Forms::Form &form)
{
    window(form);  // its labels are measured and its portrait decoded when it first shows
}

void QtView::showForm(const Forms::Form &form)
{
    window(form)->show();
}

void QtView::hideForm(const Forms::Form &form)
{
    window(form)->hide();
}

void QtView::activateForm(const Forms::Form &form)
{
    FormWindow *shown = window(form);
    if (shown->isMinimized())
        shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    if (shown->isVisible())
        shown->raise();  // one already shown comes to the front
    shown->show();
    shown->activateWindow();
}

void QtView::setCaption(const Forms::Control &control, const std::string &text)
{
    QWidget *target = widget(control);
    const QString caption = QString::fromStdString(text);
    if (auto *label = qobject_cast<QLabel *>(target)) {
        label->setText(caption);
        // Labels size themselves to their caption; a window not yet shown
        // measures them when it first shows.
        if (!label->isHidden() && window(*formOf(control))->prepared())
            label->adjustSize();
    } else if (auto *button = qobject_cast<QPushButton *>(target)) {
        button->setText(caption);
    }
}

void QtView::setAccessibleName(const Forms::Control &control, const std::string &name)
{
    widget(control)->setAccessibleName(QString::fromStdString(name));
}

void QtView::setVisible(const Forms::Control &control, bool visible)
{
    QWidget *target = widget(control);
    if (visible && control.kind == Forms::Kind::Label)
        target->adjustSize();  // its caption may have come while it was hidden
    target->setVisible(visible);
}

void QtView::setDefaultButton(const Forms::Form &form, const Forms::Control *button)
{
    for (const Forms::Control &control : form.controls) {
        if (auto *each = qobject_cast<QPushButton *>(window(form)->widget(control)))
            each->setDefault(&control == button);
    }
}

void QtView::setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause)
{
    FormWindow *target = window(form);
    QWidget *focused = control ? target->widget(*control) : target;
    focused->setFocus(reasonOf(cause));
}

void QtView::showField(const MaskEditModel &field)
{
    static_cast<MaskEdit *>(widget(Forms::Form1.control("MaskEdit1")))->show(field);
}

void QtView::showMenu(const Menu &menu)
{
    FormWindow *owner = window(*menu.form);
    auto *popup = new QMenu(owner);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    for (const Menu::Item &item : menu.items) {
        if (item.separatorBefore)
            popup->addSeparator();
        QAction *action = popup->addAction(item.caption.empty() ? commandText(item.command)
                                                                : QString::fromStdString(item.caption));
        action->setObjectName(QLatin1String(commandName(item.command)));
        action->setEnabled(item.enabled);
        const MenuCommand command = item.command;
        connect(action, &QAction::triggered, this, [this, command] {
            if (application_)
                application_->menuChosen(command);
        });
    }
    QPoint at = owner->mapToGlobal(QPoint(menu.at.x, menu.at.y));
    if (menu.below) {
        const QWidget *under = owner->widget(*menu.below);
        at = under->mapToGlobal(QPoint(0, under->height()));
    }
    popup->popup(at);
}

TimeOfDay QtView::utcTimeOfDay() const
{
    return clock_.utcTimeOfDay();
}

void QtView::playAlert(AlertType type)
{
    sound_.MessageBeep(type);
}

std::string QtView::clipboardText() const
{
    return QApplication::clipboard()->text().toStdString();
}

void QtView::setClipboardText(const std::string &text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtView::openAddress(const std::string &address)
{
    ShellOpen(QString::fromStdString(address));
}

void QtView::showErrorBox(const Forms::Form *, const std::string &title, const std::string &text)
{
    ShowErrorBox(QString::fromStdString(title), QString::fromStdString(text));
}

void QtView::announce(const std::string &text)
{
    if (!announcer_)
        return;
    announcer_->hide();
    announcer_->setText(QString::fromStdString(text));
    announcer_->show();
}

void QtView::endProgram()
{
    // Unlike quit(), exit() cannot be refused by a window that will not close,
    // and run() returns at once when it comes before the loop started.
    ended_ = true;
    for (auto &[form, shown] : windows_)
        shown->hide();
    QCoreApplication::exit(0);
}

void QtView::focusWindowChanged(QWindow *focused)
{
    if (!application_)
        return;
    for (const auto &[form, shown] : windows_) {
        if (focused && shown->windowHandle() == focused) {
            application_->formFocused(form);
            return;
        }
    }
    application_->formFocused(nullptr);
}
