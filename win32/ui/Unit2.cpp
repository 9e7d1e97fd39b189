#include "Unit2.h"

#include "Application.h"
#include "AuthorAddress.h"
#include "Controls.h"
#include "FormRules.h"
#include "JpegDecoder.h"
#include "SystemServices.h"
#include "Unit2.form.h"

#include <windowsx.h>

using namespace Unit2Form;

TForm2 *Form2 = nullptr;

TForm2::TForm2()
{
    // A tool window: a small caption bar with the close box only.
    createWindow(Caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, FramePosition, ClientSize, Color);
    const HWND window = handle();
    for (const LabelDesign &design : Labels) {
        const HFONT font = createDesignFont(design.fontHeight, design.bold);
        fonts_.push_back(font);
        std::string caption = design.caption ? design.caption : "";
        if (design.id == Id::Label2)
            caption = mailCaption(AUTHOR_EMAIL);
        else if (design.id == Id::Label3)
            caption = homePageCaption(AUTHOR_HOME_PAGE);
        const HWND label = createLabel(window, design.id, design.place, caption, font, true, design.link);
        labels_.push_back(label);
        if (design.id == Id::Label2)
            this->Label2 = label;
        else if (design.id == Id::Label3)
            this->Label3 = label;
    }

    // The portrait, decoded from the copy kept with the program.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (HRSRC found = FindResourceW(instance, L"PORTRAIT", MAKEINTRESOURCEW(10) /* RT_RCDATA */)) {
        if (HGLOBAL loaded = LoadResource(instance, found))
            portrait_ = decodeJpeg(LockResource(loaded), SizeofResource(instance, found));
    }
    Image1 = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, Image1Place.x, Image1Place.y,
                             0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id::Image1)), instance,
                             nullptr);
    if (portrait_)
        SendMessageW(Image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(portrait_));
}

TForm2::~TForm2()
{
    for (HFONT font : fonts_)
        DeleteObject(font);
    if (portrait_)
        DeleteObject(portrait_);
}

void TForm2::Label2Click()
{
    ShellOpen(Application::instance() ? Application::instance()->handle() : handle(), mailAddress(AUTHOR_EMAIL));
}

void TForm2::Label3Click()
{
    ShellOpen(Application::instance() ? Application::instance()->handle() : handle(),
              homePageAddress(AUTHOR_HOME_PAGE));
}

void TForm2::FormMouseDown()
{
    close();
}

void TForm2::FormKeyDown(WPARAM key)
{
    const FormKey formKey = key == VK_ESCAPE ? FormKey::Escape
                            : key == VK_RETURN ? FormKey::Enter
                            : key == VK_TAB    ? FormKey::Tab
                                               : FormKey::Other;
    if (AboutFormRules::closesOnKey(formKey))
        close();
}

// Presses on a label, the portrait or inside the frame's rectangle belong to
// that control; only the bare background is the window's.
bool TForm2::onControl(POINT point) const
{
    RECT frame = Bevel1;
    if (PtInRect(&frame, point))
        return true;
    for (HWND control : labels_) {
        const RECT bounds = childBounds(control);
        if (PtInRect(&bounds, point))
            return true;
    }
    const RECT image = childBounds(Image1);
    return PtInRect(&image, point) != FALSE;
}

LRESULT TForm2::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (AboutFormRules::closesOnPress(onControl({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})))
            Application::callHandler([this] { FormMouseDown(); });
        return 0;
    case WM_KEYDOWN:
        Application::callHandler([this, wParam] { FormKeyDown(wParam); });
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == STN_CLICKED) {
            if (LOWORD(wParam) == Id::Label2)
                Application::callHandler([this] { Label2Click(); });
            else if (LOWORD(wParam) == Id::Label3)
                Application::callHandler([this] { Label3Click(); });
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == Label2 || reinterpret_cast<HWND>(wParam) == Label3) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(handle(), &paint);
        RECT bevel = Bevel1;
        DrawEdge(dc, &bevel, EDGE_ETCHED, BF_RECT);
        EndPaint(handle(), &paint);
        return 0;
    }
    default:
        break;
    }
    return Form::handleMessage(message, wParam, lParam);
}

COLORREF TForm2::labelColor(HWND label) const
{
    return label == Label2 || label == Label3 ? LinkColor : GetSysColor(COLOR_WINDOWTEXT);
}
