// The application object: owns the forms, keeps the application title,
// decides which form is active, and shows every exception that leaves an
// event handler in the error box while the program goes on.
//
// Which form is the main one, when a form's activation event runs and what
// closing a form does are FormRules; this object applies them to the
// toolkit's windows.
#pragma once

#include "EventHandler.h"
#include "FormRules.h"

#include <QObject>
#include <QString>
#include <QTranslator>

#include <vector>

class Form;
class QWindow;

class Application : public QObject {
    Q_OBJECT

public:
    // Needs a QApplication; there is one Application at a time.
    Application();
    ~Application() override;

    static Application *instance();

    QString title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }

    // Builds a form, runs its creation event and, if designed visible, shows
    // and activates it. The first form created is the main form. The
    // application owns the form until it is destroyed.
    template <typename T, typename... Args>
    T *CreateForm(Args &&...args)
    {
        T *form = new T(std::forward<Args>(args)...);
        adopt(form);
        return form;
    }

    Form *mainForm() const { return rules_.mainForm(); }
    Form *activeForm() const { return rules_.activeForm(); }

    // Runs the event loop until the main form closes; returns the exit code.
    int Run();
    // Ends the program: the event loop ends, whatever window is open.
    void Terminate();

    // Shows an exception's message in the error box titled with the title.
    void HandleException(const QString &message) const;

    // Runs an event handler, so that no exception unwinds into the toolkit:
    // whatever it throws goes to HandleException.
    template <typename Handler>
    static void callHandler(Handler &&handler) noexcept
    {
        runEventHandler(std::forward<Handler>(handler), reportException);
    }

    // Called by Form when it has been closed.
    void formClosed(Form *form);

private:
    void adopt(Form *form);
    void focusWindowChanged(QWindow *window);
    void focusMovedTo(Form *form);
    static void reportException(const std::string &message);

    QString title_;
    QTranslator toolkitWords_;
    std::vector<Form *> forms_;
    FormRules<Form> rules_;
    bool terminated_ = false;
};
