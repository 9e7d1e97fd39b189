// The main form: the number field, the guess, restart and exit buttons, the
// attempt counter and the hidden number, with the game's state and rules,
// and its author menu. Its events run the game's rules; its keys and pointer
// are the main form's (Enter, Tab, Space, the menus) and the field's.
#pragma once

#include "Form.h"
#include "GameWindow.h"
#include "GuessGame.h"
#include "GuessRules.h"
#include "MaskEditController.h"

class AlertSound;
class Clock;
class NumberSource;
enum class MenuCommand;

class TForm1 : public Form, private GameWindow {
public:
    TForm1(Application &application, AlertSound &sound, const Clock &clock, Clipboard &clipboard,
           NumberSource &numbers);

    const GuessGame &game() const { return game_; }
    const MaskEditController &field() const { return field_; }

    // What a screen reader is told after a guess or a restart: the message,
    // the number once it shows, and the attempt counter with its caption.
    std::string announcement() const;
    // After an error box: the attempt counter with its caption.
    std::string counterAnnouncement() const;

    // Handlers.
    void FormCreate() override;    // the counter is reset
    void FormActivate() override;  // a new hidden number
    void BitBtn1Click();           // a guess
    void BitBtn2Click();           // a restart
    void BitBtn3Click();           // the end
    void N1Click();                // the About form

    // Events.
    KeyResult keyDown(Key key, KeyModifiers modifiers) override;
    bool characterTyped(char32_t character, KeyModifiers modifiers) override;
    void pointerPressed(const Forms::Control *on, PointerButton button, Point at, KeyModifiers modifiers,
                        int fieldPosition, Pointer pointer) override;
    void clicked(const Forms::Control &control) override;
    void contextMenuRequested(const Forms::Control *on, Point at) override;
    void focusArrived(const Forms::Control *control, FocusCause cause) override;
    void menuChosen(MenuCommand command);
    // The field's own events, with the field already focused by the press.
    void fieldPointerMove(int position, bool leftButtonHeld);
    void fieldPointerRelease(PointerButton button);
    void fieldDoubleClick(PointerButton button);
    bool fieldDrop(int position, std::string_view text);
    void fieldCommand(EditCommand command);
    // A clipboard command of the field's edit menu or of a clipboard key.
    void clipboardCommand(EditCommand command);
    void fieldSelect(int anchor, int caret);
    void fieldSetText(std::string_view text);

    // The controls, by their designed names.
    const Forms::Control &Label4;     // the attempt counter
    const Forms::Control &Label3;     // the counter's caption
    const Forms::Control &Label2;     // the message line
    const Forms::Control &Label1;     // the hidden number
    const Forms::Control &Bevel1;     // the box around the counter
    const Forms::Control &MaskEdit1;  // the number field
    const Forms::Control &BitBtn1;    // guess
    const Forms::Control &BitBtn2;    // restart, over the guess button
    const Forms::Control &BitBtn3;    // exit

private:
    // GameWindow: what the rules do with the controls.
    void setCaption(Control control, const std::string &caption) override;
    void setControlVisible(Control control, bool visible) override;
    std::string fieldText() const override;
    void setFieldText(const std::string &text) override;
    void focusField() override;
    const Forms::Control &designed(Control control) const;

    void showField();
    // The author menu, or in the field the field's edit menu: under `below`
    // when opened from the keyboard, else at `at`.
    void openMenu(const Forms::Control *below, const Forms::Control *on, Point at);

    GuessGame game_;
    GuessRules rules_;
    MaskEditController field_;
};
