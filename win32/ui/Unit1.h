// The main window on Windows: the number field, the guess, restart and exit
// buttons, the attempt counter and the hidden number. Its events run the
// game's rules.
#pragma once

#include "Form.h"
#include "FormRules.h"
#include "GameWindow.h"
#include "GuessGame.h"
#include "GuessRules.h"
#include "Controls.h"
#include "MaskEdit.h"

#include <memory>

class AlertSound;
class Clock;
class NumberSource;

class TForm1 : public Form, private GameWindow {
public:
    // By default the window plays the system's sounds and reads its clock.
    TForm1();
    TForm1(AlertSound &sound, const Clock &clock, NumberSource &numbers);
    ~TForm1() override;

    const GuessGame &game() const { return game_; }
    bool dialogKey(const MSG &message) override;

protected:
    void FormCreate() override;
    void FormActivate() override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    COLORREF labelColor(HWND label) const override;
    void paintClient(HDC dc) override;
    HWND firstControl() const override { return MaskEdit1->handle(); }

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void N1Click();

    void click(int id);
    Control focusedControl() const;
    void showPopupMenu(LPARAM where);

    // GameWindow
    void setCaption(Control control, const std::string &caption) override;
    void setControlVisible(Control control, bool visible) override;
    std::string fieldText() const override;
    void setFieldText(const std::string &text) override;
    void focusField() override;
    HWND handleFor(Control control) const;

    HICON okGlyph_ = nullptr, exitGlyph_ = nullptr;
    std::unique_ptr<DesignedControls> controls_;
    HWND Label4 = nullptr, Label3 = nullptr, Label2 = nullptr, Label1 = nullptr;
    std::unique_ptr<MaskEdit> MaskEdit1;
    HWND BitBtn1 = nullptr, BitBtn2 = nullptr, BitBtn3 = nullptr;
    HMENU PopupMenu1 = nullptr;

    GuessGame game_;
    GuessRules rules_;
};
