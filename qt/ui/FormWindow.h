// One of the program's windows on Qt, made from its form's description
// (Forms.h): its frame, title, client size, colours and font, and every
// control in creation order, each named as designed, with its place, caption
// in the program's language, font, colour and visibility. It shows what the
// view sets, and hands every key, press, focus change and close of its own and
// of its controls to the program (the number field's own events are the
// field's, MaskEdit).
#pragma once

#include "Forms.h"
#include "Input.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <optional>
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
    void setVisible(bool visible) override;

    // The forms' palette: the window's colour with light texts, field and
    // buttons, whatever the desktop's palette is.
    static QPalette designedPalette(const QColor &windowColor);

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

// Why a widget is getting the focus: the cause the view gave while it moves
// the focus itself (FocusMove), else what the toolkit's reason means.
FocusCause focusCause(Qt::FocusReason reason);
// The cause of the focus the view moves, for the length of one move.
class FocusMove {
public:
    explicit FocusMove(FocusCause cause);
    ~FocusMove();
    FocusMove(const FocusMove &) = delete;
    FocusMove &operator=(const FocusMove &) = delete;

private:
    std::optional<FocusCause> outer_;
};

// The font the forms use for a designed font: their outline family
// (Forms::OutlineFontFamily), at the same size in points.
QFont designFont(const Forms::Font &font);
// A designed colour (0x00BBGGRR).
QColor designColour(Forms::Colour colour);
