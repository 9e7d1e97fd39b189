// The application object on Windows: its own window (which carries the
// title on the taskbar and owns the forms), the forms, the message loop,
// and the one handler that shows every exception leaving an event handler
// in an error box titled with the application title, after which the
// program goes on. FormRules decides the main form, activation and closing.
#pragma once

#include "EventHandler.h"
#include "FormRules.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class Form;

// The program's icon (MAINICON), large or small; shared, never destroyed.
HICON programIcon(bool small);

class Application {
public:
    Application();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    static Application *instance();
    HWND handle() const { return window_; }

    std::string title() const { return title_; }
    void setTitle(const std::string &title);

    // Builds a form, runs its creation event and, if designed visible, shows
    // and activates it. The first form created is the main form.
    template <typename T, typename... Args>
    T *CreateForm(Args &&...args)
    {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        T *created = form.get();
        adopt(std::move(form));
        return created;
    }

    Form *mainForm() const { return rules_.mainForm(); }
    Form *activeForm() const { return rules_.activeForm(); }

    // Runs the message loop until the main form closes; returns the exit code.
    int Run();
    void Terminate();

    void HandleException(const std::string &message) const;

    // Runs an event handler; whatever it throws goes to HandleException.
    template <typename Handler>
    static void callHandler(Handler &&handler) noexcept
    {
        runEventHandler(std::forward<Handler>(handler), reportException);
    }

    // Called by the forms.
    void formActivated(Form *form);
    void formClosed(Form *form);

private:
    void adopt(std::unique_ptr<Form> form);
    // Restores the minimized program (its taskbar entry), back to the form
    // that was active.
    void restore();
    // A key or a mouse button pressed: the form active now is the player's choice.
    void playerActed();
    static void reportException(const std::string &message);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    FormRules<Form> rules_;
    bool terminated_ = false;
    bool afterRestore_ = false;  // restored, and the player has pressed nothing since
    bool oleReady_ = false;
};
