// One of the program's windows on Qt, made from its form's description
// (Forms.h): its frame, title, client size, colours and font, and every
// control in creation order, each named as designed, with its place, font,
// colour and visibility (the captions come from the program). It shows what the
// view sets, and hands every key, press, focus change and close of its own and
// of its controls to the program (the number field's own events are the
// field's, MaskEdit).
#pragma once

#include "Colours.h"
#include "Forms.h"
#include "Input.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <vector>

class Application;

class FormWindow : public QWidget {
    Q_OBJECT

public:
    FormWindow(const Forms::Form &form, Application &application);

    const Forms::Form &form() const { return form_; }
    // The widget made for a control (null for none), and the control a widget is.
    QWidget *widget(const Forms::Control &control) const;
    const Forms::Control *controlOf(const QObject *widget) const;
    // The control under a point of the client area: a label by its caption's
    // size, a bevel by its whole rectangle; null for the bare ground.
    const Forms::Control *controlAt(QPoint point) const;
    // A button or link activated from outside the pointer (an accessibility client).
    void activate(const Forms::Control &control);

    // Measures the labels and decodes the portrait, if not done yet; showing
    // the window does it at the latest.
    void prepare();
    bool prepared() const { return prepared_; }
    void setVisible(bool visible) override;

    // A form's palette under a scheme, as the program's colours say (Colours.h),
    // every role of every group stated so that nothing falls through to the
    // desktop's; a system colour is the one `desktop` has.
    static QPalette formPalette(const Forms::Form &form, Forms::Scheme scheme, const QPalette &desktop);

protected:
    void closeEvent(QCloseEvent *event) override;
    // The focus moves as the program says (Tab is its key), never along the
    // toolkit's own chain.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Forms::Form &form_;
    Application &application_;
    std::vector<QWidget *> widgets_;  // in the order of form.controls
    bool prepared_ = false;
};

// Why a widget is getting the focus, as the toolkit's reason says (the
// program knows better for the focus it moves itself).
FocusCause focusCause(Qt::FocusReason reason);

// The font the forms use for a designed font: their outline family
// (Forms::OutlineFontFamily), at the same size in points.
QFont designFont(const Forms::Font &font);
// One of the program's colours: a plain one (0x00BBGGRR), or a system colour
// as `desktop` has it.
QColor designColour(Forms::Colour colour, const QPalette &desktop);
// The scheme the desktop's palette makes. Qt 6.4 tells no high-contrast
// setting, so a high-contrast theme counts by its colours, as dark or light.
Forms::Scheme desktopScheme(const QPalette &desktop);
