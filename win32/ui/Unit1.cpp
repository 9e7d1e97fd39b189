#include "Unit1.h"

#include "Application.h"
#include "NumberSource.h"
#include "SystemServices.h"
#include "Text.h"
#include "Unit1.form.h"
#include "Unit2.h"
#include "Controls.h"

#include <windowsx.h>

using namespace Unit1Form;

TForm1::TForm1() : TForm1(systemAlertSound(), systemClock(), NumberSource::process()) {}

TForm1::TForm1(AlertSound &sound, const Clock &clock, NumberSource &numbers)
    : rules_(game_, *this, sound, clock, numbers)
{
    setDesignedVisible(true);
    // A dialog frame of fixed size: the close box and the window menu, no icon.
    createWindow(Caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                 WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, FramePosition, ClientSize, Color);
    const HWND window = handle();
    font_ = createDesignFont(FontHeight, false);
    messageFont_ = createDesignFont(Label2FontHeight, true);
    numberFont_ = createDesignFont(FontHeight, true);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    okGlyph_ = static_cast<HICON>(LoadImageW(instance, L"OKGLYPH", IMAGE_ICON, 18, 18, 0));
    exitGlyph_ = static_cast<HICON>(LoadImageW(instance, L"EXITGLYPH", IMAGE_ICON, 18, 18, 0));

    this->Label4 = createLabel(window, Id::Label4, Label4Place, Label4Caption, font_);
    this->Label3 = createLabel(window, Id::Label3, Label3Place, Label3Caption, font_);
    this->Label2 = createLabel(window, Id::Label2, Label2Place, Label2Caption, messageFont_);
    this->Label1 = createLabel(window, Id::Label1, Label1Place, "", numberFont_, false);
    MaskEdit1 = std::make_unique<MaskEdit>(window, MaskEdit1Bounds, Id::MaskEdit1, font_);
    MaskEdit1->setAlertSound(&sound);
    MaskEdit1->setMaskedText(MaskEdit1Text);
    this->BitBtn1 = createGlyphButton(window, Id::BitBtn1, BitBtn1Bounds, BitBtn1Caption, font_);
    this->BitBtn2 = createGlyphButton(window, Id::BitBtn2, BitBtn2Bounds, BitBtn2Caption, font_, false);
    this->BitBtn3 = createGlyphButton(window, Id::BitBtn3, BitBtn3Bounds, BitBtn3Caption, font_);
    // Created later, the restart button lies over the guess button.
    SetWindowPos(this->BitBtn2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    PopupMenu1 = CreatePopupMenu();
    AppendMenuW(PopupMenu1, MF_STRING, Id::N1, wide(N1Caption).c_str());
}

TForm1::~TForm1()
{
    DestroyMenu(PopupMenu1);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(messageFont_),
                           static_cast<HGDIOBJ>(numberFont_)})
        DeleteObject(object);
    DestroyIcon(okGlyph_);
    DestroyIcon(exitGlyph_);
}

void TForm1::FormCreate()
{
    rules_.resetCounter();
}

void TForm1::FormActivate()
{
    rules_.drawHiddenNumber();
}

void TForm1::BitBtn1Click()
{
    rules_.evaluate();
}

void TForm1::BitBtn2Click()
{
    rules_.restart();
    setFocus(handleFor(MainFormRules::FocusAfterRestart), FocusCause::Program);
}

void TForm1::BitBtn3Click()
{
    close();
}

void TForm1::N1Click()
{
    if (Form2)
        Form2->showAndActivate();
}

void TForm1::click(int id)
{
    switch (id) {
    case Id::BitBtn1: Application::callHandler([this] { BitBtn1Click(); }); break;
    case Id::BitBtn2: Application::callHandler([this] { BitBtn2Click(); }); break;
    case Id::BitBtn3: Application::callHandler([this] { BitBtn3Click(); }); break;
    case Id::N1: Application::callHandler([this] { N1Click(); }); break;
    default: break;
    }
}

Control TForm1::focusedControl() const
{
    for (const Control control : MainFormRules::TabOrder) {
        if (handleFor(control) == GetFocus())
            return control;
    }
    return Control::MaskEdit1;
}

bool TForm1::dialogKey(const MSG &message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_TAB && message.wParam != VK_RETURN))
        return false;
    const KeyModifiers held{.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = GetKeyState(VK_CONTROL) < 0,
                            .alt = GetKeyState(VK_MENU) < 0};
    const FormKey key = message.wParam == VK_TAB ? FormKey::Tab : FormKey::Enter;
    const FormKeyOutcome outcome = MainFormRules::key(key, held, focusedControl(), IsWindowVisible(BitBtn2));
    switch (outcome.kind) {
    case FormKeyOutcome::Kind::Press:
        click(GetDlgCtrlID(handleFor(outcome.control)));
        return true;
    case FormKeyOutcome::Kind::Focus:
        setFocus(handleFor(outcome.control), FocusCause::Keyboard);
        return true;
    case FormKeyOutcome::Kind::Nothing:
        break;
    }
    return false;
}

void TForm1::showPopupMenu(LPARAM where)
{
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {  // from the keyboard
        RECT frame;
        GetWindowRect(handle(), &frame);
        at = {frame.left + 16, frame.top + 16};
    }
    const int chosen = static_cast<int>(
        TrackPopupMenu(PopupMenu1, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, handle(), nullptr));
    if (chosen)
        click(chosen);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            click(LOWORD(wParam));
            return 0;
        }
        if (HIWORD(wParam) == BN_SETFOCUS || HIWORD(wParam) == BN_KILLFOCUS) {
            // The default button's frame shows while no other button has the focus.
            InvalidateRect(BitBtn1, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        showPopupMenu(lParam);
        return 0;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const HWND focus = GetFocus();
        const bool otherButtonFocused = (focus == BitBtn2 || focus == BitBtn3);
        const bool isDefault = item.hwndItem == focus || (item.hwndItem == BitBtn1 && !otherButtonFocused);
        drawGlyphButton(item, item.hwndItem == BitBtn3 ? exitGlyph_ : okGlyph_, isDefault);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(handle(), &paint);
        RECT bevel = Bevel1;
        DrawEdge(dc, &bevel, BDR_SUNKENOUTER, BF_RECT);  // a lowered box
        EndPaint(handle(), &paint);
        return 0;
    }
    default:
        break;
    }
    return Form::handleMessage(message, wParam, lParam);
}

COLORREF TForm1::labelColor(HWND label) const
{
    return label == Label1 ? HiddenNumberColor : GetSysColor(COLOR_WINDOWTEXT);
}

HWND TForm1::handleFor(Control control) const
{
    switch (control) {
    case Control::Label1: return Label1;
    case Control::Label2: return Label2;
    case Control::Label4: return Label4;
    case Control::MaskEdit1: return MaskEdit1->handle();
    case Control::BitBtn1: return BitBtn1;
    case Control::BitBtn2: return BitBtn2;
    case Control::BitBtn3: return BitBtn3;
    }
    return nullptr;
}

void TForm1::setCaption(Control control, const std::string &caption)
{
    const HWND target = handleFor(control);
    if (control == Control::BitBtn1 || control == Control::BitBtn2) {
        SetWindowTextW(target, wide(caption).c_str());
        InvalidateRect(target, nullptr, FALSE);
    } else {
        setLabelCaption(target, caption);
    }
}

void TForm1::setControlVisible(Control control, bool visible)
{
    const HWND target = handleFor(control);
    if (!visible && GetFocus() == target)  // a hidden control cannot keep the focus
        setFocus(handleFor(MainFormRules::nextInTabOrder(control, true, control != Control::BitBtn2)),
                 FocusCause::Program);
    ShowWindow(target, visible ? SW_SHOWNA : SW_HIDE);
}

std::string TForm1::fieldText() const
{
    return MaskEdit1->maskedText();
}

void TForm1::setFieldText(const std::string &text)
{
    MaskEdit1->setMaskedText(text);
}

void TForm1::focusField()
{
    setFocus(MaskEdit1->handle(), FocusCause::Program);  // selects all, unless the field has the focus already
}
