/*
 * Runs a small window with a portrait and two link labels, which a key or a press on its bare
 * ground can close. The constructor builds the controls from the form's description, then decodes
 * the portrait and hands it to its control. Afterwards handleMessage sorts the messages: label
 * clicks open the links' addresses, while presses and keys are put to AboutFormRules, which
 * decides whether to close. Handlers run through Application::callHandler.
 */
#include "Unit2.h"

#include "Application.h"
#include "Controls.h"
#include "FormRules.h"
#include "JpegDecoder.h"
#include "SystemServices.h"
#include "Texts.h"

#include <windowsx.h>

namespace {
constexpr int FirstId = 201;  // the controls are numbered from here in creation order
}

// Null until it is assigned; the main window's menu item tests it before use.
TForm2 *Form2 = nullptr;

// Inside this constructor the name Form2 means the form's description, not the global window
// pointer above.
TForm2::TForm2()
{
    using Forms::Form2;
    const Forms::Scale scale = screenScale(Form2.font);
    // A tool window: a small caption bar with the close box only.
    createWindow(Form2.name, localized(Form2.caption), WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
                 {Form2.left, Form2.top}, scaledClientSize(Form2, scale), Form2.colour);
    controls_ = std::make_unique<DesignedControls>(handle(), Form2, scale, FirstId);
    Label2 = (*controls_)["Label2"];
    Label3 = (*controls_)["Label3"];
    Image1 = (*controls_)["Image1"];

    // The portrait, decoded from the copy kept with the program, at its
    // natural size, which grows with the layout on a screen of more DPI.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // A missing resource or a failed decode leaves portrait_ null, and the window simply has no
    // picture. Resource memory stays with the module and needs no freeing.
    if (HRSRC found = FindResourceW(instance, L"PORTRAIT", MAKEINTRESOURCEW(10) /* RT_RCDATA */)) {
        if (HGLOBAL loaded = LoadResource(instance, found))
            portrait_ = decodeJpeg(LockResource(loaded), SizeofResource(instance, found));
    }
    if (portrait_ && scale.textHeight != Forms::DesignedTextHeight) {
        BITMAP natural{};
        GetObjectW(portrait_, sizeof(natural), &natural);
        // Both sides go through the same scale: where 100 becomes 150, a portrait of 100 by 80
        // becomes 150 by 120. If scaling fails, the natural size is kept.
        if (const HBITMAP scaled =
                scaledBitmap(portrait_, {scale.length(natural.bmWidth), scale.length(natural.bmHeight)})) {
            // Freed only once the replacement exists, so portrait_ never names a deleted bitmap.
            DeleteObject(portrait_);
            portrait_ = scaled;
        }
    }
    if (portrait_)
        SendMessageW(Image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(portrait_));
}

TForm2::~TForm2()
{
    // The bitmap set with STM_SETIMAGE remains the program's to delete, not the control's.
    if (portrait_)
        DeleteObject(portrait_);
}

void TForm2::Label2Click()
{
    // The application's window is the owner when there is an application, otherwise this one.
    ShellOpen(Application::instance() ? Application::instance()->handle() : handle(),
              Forms::linkAddress(Forms::Form2.control("Label2")));
}

void TForm2::Label3Click()
{
    ShellOpen(Application::instance() ? Application::instance()->handle() : handle(),
              Forms::linkAddress(Forms::Form2.control("Label3")));
}

void TForm2::FormMouseDown()
{
    close();
}

void TForm2::FormKeyDown(WPARAM key)
{
    // Keys without a meaning of their own become Other, so the rules still get to decide about
    // them.
    const FormKey formKey = key == VK_ESCAPE ? FormKey::Escape
                            : key == VK_RETURN ? FormKey::Enter
                            : key == VK_TAB    ? FormKey::Tab
                                               : FormKey::Other;
    if (AboutFormRules::closesOnKey(formKey))
        close();
}

LRESULT TForm2::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Presses on a label, the portrait or inside the frame's rectangle
        // belong to that control; only the bare background is the window's.
        if (AboutFormRules::closesOnPress(controls_->onControl({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})))
            Application::callHandler([this] { FormMouseDown(); });
        return 0;
    case WM_KEYDOWN:
        Application::callHandler([this, wParam] { FormKeyDown(wParam); });
        return 0;
    case WM_COMMAND:
        // The notification carries the label's window in lParam. Clicks on other static controls
        // are used up here without effect.
        if (HIWORD(wParam) == STN_CLICKED) {
            if (reinterpret_cast<HWND>(lParam) == Label2)
                Application::callHandler([this] { Label2Click(); });
            else if (reinterpret_cast<HWND>(lParam) == Label3)
                Application::callHandler([this] { Label3Click(); });
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // A child offers this message to its parent first, with itself in wParam. TRUE stops the
        // child from setting its own cursor over the hand.
        if (reinterpret_cast<HWND>(wParam) == Label2 || reinterpret_cast<HWND>(wParam) == Label3) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return Form::handleMessage(message, wParam, lParam);
}

COLORREF TForm2::labelColor(HWND label) const { return controls_->textColour(label); }
void TForm2::paintClient(HDC dc) { controls_->paintBevels(dc); }
