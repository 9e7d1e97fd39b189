/*
 * Connects the game's main window to its rules in both directions. Button clicks, menu choices and
 * the keys taken by dialogKey all meet in click, which finds the handler by id and runs it through
 * Application::callHandler; the handlers then mostly call rules_. The rules answer through the
 * GameWindow overrides at the end, which change captions, visibility, field text and focus on the
 * controls. The constructor must have filled in the control handles before either direction can
 * work, since handleFor and click both read them.
 */
#include "Unit1.h"

#include "Application.h"
#include "NumberSource.h"
#include "SystemServices.h"
#include "Text.h"
#include "Texts.h"
#include "Unit2.h"
#include "Controls.h"

#include <windowsx.h>

namespace {
constexpr int FirstId = 101;  // the controls are numbered from here in creation order
// Must differ from the id of every button, because click tells menu item and buttons apart by
// number alone.
constexpr int N1 = 109;       // the author menu's item
}  // namespace

TForm1::TForm1() : TForm1(systemAlertSound(), systemClock(), NumberSource::process()) {}

// The rules hold the game and this window, through its private GameWindow base; game_ is declared
// before rules_ and so is built first.
TForm1::TForm1(AlertSound &sound, const Clock &clock, NumberSource &numbers)
    : rules_(game_, *this, sound, clock, numbers)
{
    using Forms::Form1;
    const Forms::Scale scale = screenScale(Form1.font);
    setDesignedVisible(true);
    // A dialog frame of fixed size: the close box and the window menu, no icon.
    createWindow(Form1.name, localized(Form1.caption), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                 WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, {Form1.left, Form1.top},
                 scaledClientSize(Form1, scale), Form1.colour);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Loaded without LR_SHARED, so both icons belong to this window, which destroys them in its
    // destructor.
    okGlyph_ = static_cast<HICON>(LoadImageW(instance, L"OKGLYPH", IMAGE_ICON, 18, 18, 0));
    exitGlyph_ = static_cast<HICON>(LoadImageW(instance, L"EXITGLYPH", IMAGE_ICON, 18, 18, 0));
    controls_ = std::make_unique<DesignedControls>(handle(), Form1, scale, FirstId, okGlyph_, exitGlyph_);
    const DesignedControls &made = *controls_;
    Label4 = made["Label4"];
    Label3 = made["Label3"];
    Label2 = made["Label2"];
    Label1 = made["Label1"];
    MaskEdit1 = std::make_unique<MaskEdit>(handle(), made.fieldBounds(), made.fieldId(), made.fieldFont());
    MaskEdit1->setAlertSound(&sound);
    MaskEdit1->setMaskedText(Form1.control("MaskEdit1").caption);
    BitBtn1 = made["BitBtn1"];
    BitBtn2 = made["BitBtn2"];
    BitBtn3 = made["BitBtn3"];

    PopupMenu1 = CreatePopupMenu();
    AppendMenuW(PopupMenu1, MF_STRING, N1, wide(localized(Forms::N1Caption)).c_str());
}

TForm1::~TForm1()
{
    // The menu is not attached to the window, so Windows would not destroy it along with the
    // window.
    DestroyMenu(PopupMenu1);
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
    // The pointer is null while there is no such window, and the item then does nothing.
    if (Form2)
        Form2->showAndActivate();
}

// An id that matches nothing is ignored. The buttons' ids are read from their windows, so the
// creation order is not repeated here.
void TForm1::click(int id)
{
    if (id == GetDlgCtrlID(BitBtn1))
        Application::callHandler([this] { BitBtn1Click(); });
    else if (id == GetDlgCtrlID(BitBtn2))
        Application::callHandler([this] { BitBtn2Click(); });
    else if (id == GetDlgCtrlID(BitBtn3))
        Application::callHandler([this] { BitBtn3Click(); });
    else if (id == N1)
        Application::callHandler([this] { N1Click(); });
}

// When the focus is on none of the listed controls, or outside the program, the number field
// stands in as the starting point for the key rules.
Control TForm1::focusedControl() const
{
    for (const Control control : MainFormRules::TabOrder) {
        if (handleFor(control) == GetFocus())
            return control;
    }
    return Control::MaskEdit1;
}

// Returns true when the key has been used up. Other messages, and keys for which the rules have no
// outcome, return false and are left to the caller.
bool TForm1::dialogKey(const MSG &message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_TAB && message.wParam != VK_RETURN))
        return false;
    const KeyModifiers held{.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = GetKeyState(VK_CONTROL) < 0,
                            .alt = GetKeyState(VK_MENU) < 0};
    const FormKey key = message.wParam == VK_TAB ? FormKey::Tab : FormKey::Enter;
    // The visibility of BitBtn2 is passed along because it can be hidden, and the rules see no
    // windows themselves.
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
    // The menu key gives no point, so the menu opens just inside the frame: for a frame at 104,
    // 122 that is 120, 138.
    if (where == -1) {  // from the keyboard
        RECT frame;
        GetWindowRect(handle(), &frame);
        at = {frame.left + 16, frame.top + 16};
    }
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND. It returns
    // 0 when the menu is dismissed.
    const int chosen = static_cast<int>(
        TrackPopupMenu(PopupMenu1, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, handle(), nullptr));
    if (chosen)
        click(chosen);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // BN_CLICKED is 0, which menu commands also carry in the high word; a non-zero lParam
        // shows that a control sent the message.
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            click(LOWORD(wParam));
            return 0;
        }
        // The button whose focus changes is redrawn by the system, but BitBtn1 may have to gain or
        // lose its frame without being that button.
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
        // With the focus in the number field BitBtn1 is drawn as default; once the focus moves to
        // BitBtn3, only BitBtn3 is.
        const bool isDefault = item.hwndItem == focus || (item.hwndItem == BitBtn1 && !otherButtonFocused);
        drawGlyphButton(item, controls_->glyph(item.hwndItem), isDefault);
        return TRUE;
    }
    default:
        break;
    }
    return Form::handleMessage(message, wParam, lParam);
}

COLORREF TForm1::labelColor(HWND label) const { return controls_->textColour(label); }
void TForm1::paintClient(HDC dc) { controls_->paintBevels(dc); }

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
    // Reached for a value without a case above.
    return nullptr;
}

void TForm1::setCaption(Control control, const std::string &caption)
{
    const HWND target = handleFor(control);
    // The buttons are owner-drawn, so they are invalidated to show the new text. Labels go through
    // setLabelCaption instead.
    if (control == Control::BitBtn1 || control == Control::BitBtn2) {
        SetWindowTextW(target, wide(localized(caption)).c_str());
        InvalidateRect(target, nullptr, FALSE);
    } else {
        setLabelCaption(target, localized(caption));
    }
}

void TForm1::setControlVisible(Control control, bool visible)
{
    const HWND target = handleFor(control);
    // The focus moves before the control is hidden, as Windows would leave it on the hidden window
    // and keys would go there. The last argument says whether BitBtn2 can be the next stop, which
    // it cannot when it is the one being hidden.
    if (!visible && GetFocus() == target)  // a hidden control cannot keep the focus
        setFocus(handleFor(MainFormRules::nextInTabOrder(control, true, control != Control::BitBtn2)),
                 FocusCause::Program);
    // SW_SHOWNA shows the control without activating it.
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
