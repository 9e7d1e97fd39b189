// The program's view on Qt: its windows (FormWindow, made when first
// needed), its menus, the announcements a screen reader speaks, and the
// desktop's services (sounds, clock, clipboard, opening addresses, the error
// box). It tells the program which of its windows has the window system's
// focus; the windows tell it the rest of what the player does.
#pragma once

#include "View.h"

#include <QObject>
#include <QTranslator>

#include <map>
#include <memory>

class Application;
class FormWindow;
class QLabel;
class QWidget;
class QWindow;

class QtView : public QObject, public View {
    Q_OBJECT

public:
    // Needs a QApplication. The program speaks the language the core chooses
    // for the user's preferred languages (LANGUAGE, else LANG); the desktop's
    // sounds and clock unless others are given.
    QtView();
    QtView(AlertSound &sound, const Clock &clock);
    ~QtView() override;

    // The program the windows' events go to; before it starts.
    void attach(Application &application);
    // Runs the event loop until the program ends; returns the exit code.
    int run();

    // A form's window, made at its first use, and a control's widget.
    FormWindow *window(const Forms::Form &form);
    QWidget *widget(const Forms::Control &control);

    // View
    void createForm(const Forms::Form &form) override;
    void showForm(const Forms::Form &form) override;
    void hideForm(const Forms::Form &form) override;
    void activateForm(const Forms::Form &form) override;
    void setCaption(const Forms::Control &control, const std::string &text) override;
    void setAccessibleName(const Forms::Control &control, const std::string &name) override;
    void setVisible(const Forms::Control &control, bool visible) override;
    void setDefaultButton(const Forms::Form &form, const Forms::Control *button) override;
    void setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause cause) override;
    void showField(const MaskEditModel &field) override;
    void showMenu(const Menu &menu) override;
    TimeOfDay utcTimeOfDay() const override;
    void playAlert(AlertType type) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string &text) override;
    void openAddress(const std::string &address) override;
    void showErrorBox(const Forms::Form *over, const std::string &title, const std::string &text) override;
    void announce(const std::string &text) override;
    void endProgram() override;

private:
    const Forms::Form *formOf(const Forms::Control &control) const;
    // A label's name for a screen reader: with the caption of the label it is
    // read after, if any.
    void focusWindowChanged(QWindow *window);

    AlertSound &sound_;
    const Clock &clock_;
    Application *application_ = nullptr;
    QTranslator toolkitWords_;
    std::map<const Forms::Form *, std::unique_ptr<FormWindow>> windows_;
    QLabel *announcer_ = nullptr;  // what a screen reader is told; never drawn
    bool ended_ = false;
};
