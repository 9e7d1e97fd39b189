// The main window: the number field, the guess, restart and exit buttons,
// the attempt counter and the hidden number. Its events run the game's rules.
#pragma once

#include "Form.h"
#include "FormRules.h"
#include "GameWindow.h"
#include "GuessGame.h"
#include "GuessRules.h"

class AlertSound;
class MaskEdit;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class Clock;
class NumberSource;

class TForm1 : public Form, private GameWindow {
    Q_OBJECT

public:
    // By default the window plays the system's sounds and reads its clock.
    TForm1();
    TForm1(AlertSound &sound, const Clock &clock, NumberSource &numbers);

    const GuessGame &game() const { return game_; }

protected:
    void FormCreate() override;
    void FormActivate() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void N1Click();

    // GameWindow
    void setCaption(Control control, const std::string &caption) override;
    void setControlVisible(Control control, bool visible) override;
    std::string fieldText() const override;
    void setFieldText(const std::string &text) override;
    void focusField() override;

    QWidget *widgetFor(Control control) const;
    Control focusedControl() const;
    // Does what the main form's rules say a key does; true when it did something.
    bool applyKey(FormKey key, Qt::KeyboardModifiers modifiers);
    // Tells a screen reader the outcome of a guess (the message, the number
    // after a hit, the count) without moving the focus.
    void announce();

    // The controls, made from the form's description.
    QLabel *Label4;   // the attempt counter
    QLabel *Label3;   // the counter's caption
    QLabel *Label2;   // the message line
    QLabel *Label1;   // the hidden number
    QFrame *Bevel1;   // the box around the counter
    MaskEdit *MaskEdit1;  // the number field
    QPushButton *BitBtn1;  // guess
    QPushButton *BitBtn2;  // restart, over the guess button
    QPushButton *BitBtn3;  // exit
    QMenu *PopupMenu1;
    QLabel *announcer_;  // what a screen reader is told after a guess; never drawn
    QAction *N1;

    GuessGame game_;
    GuessRules rules_;
};
