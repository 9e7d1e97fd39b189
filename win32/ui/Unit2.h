// The About window on Windows: the author's portrait, name, e-mail and
// home-page links, town and year. It is modeless; a press on its background
// or Esc hides it.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <memory>


class TForm2 : public Form {
public:
    TForm2();
    ~TForm2() override;

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    COLORREF labelColor(HWND label) const override;
    void paintClient(HDC dc) override;

private:
    void Label3Click();
    void Label2Click();
    void FormMouseDown();
    void FormKeyDown(WPARAM key);

    std::unique_ptr<DesignedControls> controls_;
    HWND Label2 = nullptr, Label3 = nullptr, Image1 = nullptr;
    HBITMAP portrait_ = nullptr;
};

// The About window, created at start-up.
extern TForm2 *Form2;
