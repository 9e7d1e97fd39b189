// Base of the program's windows. A form is built by its constructor, then
// Application::CreateForm runs its creation event and, if it is designed
// visible, shows and activates it. Its activation event runs when it becomes
// the application's active form (see Application).
#pragma once

#include <QPalette>
#include <QWidget>

class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    // The forms' palette: the window's colour with light texts, field and
    // buttons, whatever the desktop's palette is.
    static QPalette designedPalette(const QColor &windowColor);

    // Whether the form shows itself at the end of its creation.
    bool designedVisible() const { return designedVisible_; }

    // Runs the creation event; called once, after the object is fully built.
    void runCreateEvent();
    // Runs the activation event.
    void runActivateEvent();

protected:
    virtual void FormCreate() {}
    virtual void FormActivate() {}
    void setDesignedVisible(bool visible) { designedVisible_ = visible; }
    // A fixed-size frame at its designed screen position, with only the given
    // title-bar buttons, filled with the form's colour.
    void setDesignedFrame(const QPoint &framePosition, Qt::WindowFlags titleBarButtons,
                          const QColor &color);

    void closeEvent(QCloseEvent *event) override;

private:
    bool designedVisible_ = false;
};
