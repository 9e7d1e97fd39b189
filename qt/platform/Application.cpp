#include "Application.h"

#include "ErrorBox.h"
#include "Form.h"
#include "Texts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QWindow>

#include <algorithm>

namespace {
Application *current = nullptr;
}

Application::Application()
{
    Q_ASSERT(qApp);
    current = this;
    // The toolkit's own words (edit menus, message box buttons) in the user's
    // language; the program's in the language the core chooses for the
    // user's preferred languages (LANGUAGE, else LANG).
    const QLocale locale;
    if (toolkitWords_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitWords_);
    std::vector<std::string> preferred;
    for (const QString &name : locale.uiLanguages())
        preferred.push_back(name.toStdString());
    setLanguage(chooseLanguage(preferred));
    // The forms use Liberation Sans, the installed font closest in width to
    // the MS Sans Serif they were designed in. Naming an installed family
    // matters: an unknown one costs a fallback search at the first text.
    // Only where it is missing does the nearest that may be there stand in:
    // a family with substitutes makes the toolkit work out its whole fallback
    // list at each new font (about 5 % of start-up), even when nothing falls
    // back. (The font list is read at the first text anyway.)
    const QString designFamily = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(designFamily))
        QFont::insertSubstitutions(designFamily,
                                   {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"),
                                    QStringLiteral("DejaVu Sans")});
    // It is also every control's default (menus, message boxes), so one font
    // serves the whole program.
    QApplication::setFont(QFont(designFamily, 8));
    // The main form's close ends the program, whatever other window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Application::focusWindowChanged);
}

Application::~Application()
{
    // Forms go in the reverse order of their creation.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
    if (current == this)
        current = nullptr;
}

Application *Application::instance()
{
    return current;
}

void Application::adopt(Form *form)
{
    forms_.push_back(form);
    rules_.formCreated(form);
    startForm(
        form->designedVisible(), [form] { form->runCreateEvent(); }, [form] { form->show(); },
        [this, form] {
            form->activateWindow();
            focusMovedTo(form);  // active at once, before the next form exists
        });
}

int Application::Run()
{
    if (terminated_)
        return 0;
    return QApplication::exec();
}

void Application::Terminate()
{
    // Unlike quit(), exit() cannot be refused by a window that will not close,
    // and Run() returns at once when it comes before the loop started.
    terminated_ = true;
    QCoreApplication::exit(0);
}

void Application::HandleException(const QString &message) const
{
    ShowErrorBox(title_, exceptionBoxText(message));
}

void Application::reportException(const std::string &message)
{
    if (current)
        current->HandleException(QString::fromStdString(message));
    else
        ShowErrorBox(QString(), exceptionBoxText(QString::fromStdString(message)));
}

void Application::formClosed(Form *form)
{
    switch (rules_.formClosed(form)) {
    case FormRules<Form>::AfterClose::EndProgram:
        Terminate();
        break;
    case FormRules<Form>::AfterClose::ActivateMainForm:
        // Queued, so that the closed form is hidden by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (Form *main = rules_.mainForm(); main && main->isVisible())
                    main->activateWindow();
            },
            Qt::QueuedConnection);
        break;
    case FormRules<Form>::AfterClose::Nothing:
        break;
    }
}

void Application::focusWindowChanged(QWindow *window)
{
    const auto it = std::find_if(forms_.begin(), forms_.end(), [window](Form *form) {
        return window && form->windowHandle() == window;
    });
    focusMovedTo(it != forms_.end() ? *it : nullptr);
}

void Application::focusMovedTo(Form *form)
{
    if (rules_.focusMovedTo(form))
        form->runActivateEvent();
}
