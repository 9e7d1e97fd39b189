// Reads what the Windows program shows, for the tests that play it under
// Wine: the texts, visibility and sizes of its windows and controls, the
// focus, an open menu's place, the text and OK button of an error box if one
// is open, the window in front, the program's windows that show, and the
// clipboard's text. Prints one "name=value" line each, in UTF-8. It only
// looks; all input comes from real key presses and clicks. Besides, it sets
// the clipboard for a test.
// It also stands in for another program where a test needs one: it sets the
// clipboard, or drags a text from a small window of its own ("drag source";
// the drag starts at a press there and ends wherever the button is released)
// and prints what the drop did. And it runs a program with a command line
// exactly as given and ends with that program's exit code (wine quotes each
// argument that has a space, which some programs read otherwise).
// And it asks the game's field what another program or an accessibility
// client may ask of an edit control: to select (EM_SETSEL, a negative end is
// the text's end) or to take a text (WM_SETTEXT).
// And it shows a small window of another program that takes the focus and
// stays until it is ended ("away").
// And it tells the font a control's caption shows in ("font"): each font of
// the forms' face, 6 to 16 points, regular and bold, whose drawing of the
// caption the screen shows inside the control, pixel for pixel; for a
// hidden label, which shows nothing, those whose caption's extent is the
// label's size (a label sizes itself to its caption).
// Usage: probe.exe
//        probe.exe away
//        probe.exe font FORM_CLASS CONTROL_ID
//        probe.exe clipboard TEXT
//        probe.exe drag TEXT
//        probe.exe run COMMAND_LINE
//        probe.exe select START END
//        probe.exe settext TEXT
#include <ole2.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string textOf(HWND window)
{
    wchar_t buffer[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return utf8(buffer);
}

void print(const char *name, const std::string &value)
{
    std::printf("%s=%s\n", name, value.c_str());
}

void printControl(HWND form, const char *name, int id)
{
    const HWND control = GetDlgItem(form, id);
    if (!control) {
        print(name, "<missing>");
        return;
    }
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&bounds), 2);
    std::printf("%s.text=%s\n%s.visible=%d\n%s.bounds=%ld,%ld,%ld,%ld\n", name, textOf(control).c_str(), name,
                IsWindowVisible(control) ? 1 : 0, name, bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top);
}

void printForm(const char *name, HWND form)
{
    if (!form) {
        std::printf("%s.visible=0\n", name);
        return;
    }
    RECT client;
    GetClientRect(form, &client);
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    std::printf("%s.title=%s\n", name, textOf(form).c_str());
    std::printf("%s.visible=%d\n%s.client=%ldx%ld\n%s.origin=%ld %ld\n%s.active=%d\n%s.minimized=%d\n", name,
                IsWindowVisible(form) ? 1 : 0, name, client.right, client.bottom, name, origin.x, origin.y, name,
                GetForegroundWindow() == form ? 1 : 0, name, IsIconic(form) ? 1 : 0);
    RECT frame;
    GetWindowRect(form, &frame);
    std::printf("%s.window=%ld,%ld,%ld,%ld\n", name, frame.left, frame.top, frame.right - frame.left,
                frame.bottom - frame.top);
}

// Whether a popup menu (the author menu, the field's edit menu) is open.
BOOL CALLBACK findVisibleMenu(HWND window, LPARAM found)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (lstrcmpW(className, L"#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

std::string className(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return utf8(name);
}

BOOL CALLBACK addShownWindow(HWND window, LPARAM shown)
{
    auto &[program, list] = *reinterpret_cast<std::pair<DWORD, std::string> *>(shown);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    RECT bounds{};
    GetWindowRect(window, &bounds);
    if (owner == program && IsWindowVisible(window) && bounds.right > bounds.left && bounds.bottom > bounds.top
        && className(window) != "#32768")
        list += (list.empty() ? "" : ",") + className(window);
    return TRUE;
}

BOOL CALLBACK printBoxText(HWND child, LPARAM)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0)
        print("box.text", textOf(child));
    return TRUE;
}


std::wstring clipboardText()
{
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(data))) {
                text = locked;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

HGLOBAL globalText(const std::wstring &text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
    GlobalUnlock(memory);
    return memory;
}

int setClipboard(const std::wstring &text)
{
    if (!OpenClipboard(nullptr))
        return 1;
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, globalText(text)) != nullptr;
    CloseClipboard();
    return set ? 0 : 1;
}

// The dragged text, offered as Unicode text only.
class TextData : public IDataObject {
public:
    explicit TextData(std::wstring text) : text_(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        *object = id == IID_IUnknown || id == IID_IDataObject ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC *format, STGMEDIUM *medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = globalText(text_);
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC *, STGMEDIUM *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC *format) override
    {
        return format->cfFormat == CF_UNICODETEXT && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC *, FORMATETC *out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC *, STGMEDIUM *, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC **out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC *, DWORD, IAdviseSink *, DWORD *) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA **) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::wstring text_;
};

class DragSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        *object = id == IID_IUnknown || id == IID_IDropSource ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::wstring dragged;

LRESULT CALLBACK dragWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        TextData data(dragged);
        DragSource source;
        DWORD effect = DROPEFFECT_NONE;
        const HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
        std::printf("drag.result=%s\ndrop.effect=%lu\n", result == DRAGDROP_S_DROP ? "drop" : "cancel", effect);
        std::fflush(stdout);
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Shows a small window of this program's own at 600,450 and runs its
// messages until it is closed; `front`: it takes the focus.
void runSmallWindow(const wchar_t *className, const wchar_t *title, WNDPROC procedure, DWORD extendedStyle,
                    bool front)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(extendedStyle, className, title, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                                        600, 450, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (front)
        SetForegroundWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int dragText(const std::wstring &text)
{
    dragged = text;
    OleInitialize(nullptr);
    runSmallWindow(L"DragSource", L"drag source", dragWindowProc, WS_EX_TOPMOST, false);
    OleUninitialize();
    return 0;
}

LRESULT CALLBACK awayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int stayAway()
{
    runSmallWindow(L"Away", L"away", awayWindowProc, 0, true);
    return 0;
}

// A picture of 32-bit pixels, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF; }
};

// What `from` (a screen's or a memory DC) shows at the rectangle.
Picture pictureOf(HDC from, const RECT &area)
{
    Picture picture;
    picture.width = area.right - area.left;
    picture.height = area.bottom - area.top;
    if (picture.width <= 0 || picture.height <= 0)
        return picture;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const HDC memory = CreateCompatibleDC(from);
    const HBITMAP bitmap = CreateDIBSection(from, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, from, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto *first = static_cast<const std::uint32_t *>(bits);
    picture.pixels.assign(first, first + picture.width * picture.height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
}

// The text drawn in the font, black on white, in a picture of its extent.
Picture drawn(const std::wstring &text, HFONT font)
{
    const HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT area{0, 0, extent.cx + metrics.tmOverhang, metrics.tmHeight};
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    Picture picture = pictureOf(dc, area);
    SelectObject(dc, previousBitmap);
    SelectObject(dc, previousFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return picture;
}

// Whether the screen's picture holds the drawn text somewhere: a place where
// the pixels that differ from the place's most common colour (its ground,
// the selection's in a selected text) are exactly the text's.
bool shows(const Picture &screen, const Picture &text)
{
    std::vector<bool> ink(text.pixels.size());
    int inked = 0;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            ink[static_cast<std::size_t>(y * text.width + x)] = text.at(x, y) != 0xFFFFFF;
            inked += text.at(x, y) != 0xFFFFFF;
        }
    }
    if (inked == 0)
        return false;
    for (int top = 0; top + text.height <= screen.height; ++top) {
        for (int left = 0; left + text.width <= screen.width; ++left) {
            std::map<std::uint32_t, int> counts;
            for (int y = 0; y < text.height; ++y) {
                for (int x = 0; x < text.width; ++x)
                    ++counts[screen.at(left + x, top + y)];
            }
            const auto fewer = [](const auto &a, const auto &b) { return a.second < b.second; };
            const std::uint32_t ground = std::max_element(counts.begin(), counts.end(), fewer)->first;
            bool same = true;
            for (int y = 0; y < text.height && same; ++y) {
                for (int x = 0; x < text.width && same; ++x) {
                    const bool inked = screen.at(left + x, top + y) != ground;
                    same = inked == ink[static_cast<std::size_t>(y * text.width + x)];
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

int printFonts(const wchar_t *formClass, const wchar_t *id)
{
    const HWND form = FindWindowW(formClass, nullptr);
    const HWND control = form ? GetDlgItem(form, _wtoi(id)) : nullptr;
    if (!control)
        return 1;
    wchar_t caption[512] = {};
    SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(caption));
    RECT bounds;
    GetWindowRect(control, &bounds);
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const bool visible = IsWindowVisible(control);
    if (!visible && lstrcmpiW(className, L"Static") != 0) {
        print("font.seen", "hidden");
        return 0;
    }
    const HDC screenDc = GetDC(nullptr);
    const Picture screen = visible ? pictureOf(screenDc, bounds) : Picture{};
    ReleaseDC(nullptr, screenDc);
    std::string seen;
    for (int points = 6; points <= 16; ++points) {
        for (const bool bold : {false, true}) {
            const HFONT font = CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                           FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
            const Picture text = drawn(caption, font);
            DeleteObject(font);
            const bool holds = visible ? shows(screen, text)
                                       : text.width == bounds.right - bounds.left
                                             && text.height == bounds.bottom - bounds.top;
            if (holds)
                seen += (seen.empty() ? "" : "|") + std::to_string(points) + (bold ? ",bold" : "");
        }
    }
    print("font.by", visible ? "pixels" : "size");
    print("font.seen", seen);
    return 0;
}

int run(const wchar_t *commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start: %lu\n", GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

HWND gameField()
{
    const HWND main = FindWindowW(L"TForm1", nullptr);
    return main ? GetDlgItem(main, 105) : nullptr;
}

// EM_SETSEL answers nothing; WM_SETTEXT answers TRUE when the control took the text.
int selectInField(const wchar_t *start, const wchar_t *end)
{
    const HWND field = gameField();
    if (!field)
        return 1;
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(_wtoi(start)), static_cast<LPARAM>(_wtoi(end)));
    return 0;
}

int setFieldText(const wchar_t *text)
{
    const HWND field = gameField();
    return field && SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? 0 : 1;
}
}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc == 2 && lstrcmpW(argv[1], L"away") == 0)
        return stayAway();
    if (argc == 4 && lstrcmpW(argv[1], L"font") == 0)
        return printFonts(argv[2], argv[3]);
    if (argc == 3 && lstrcmpW(argv[1], L"drag") == 0)
        return dragText(argv[2]);
    if (argc == 3 && lstrcmpW(argv[1], L"clipboard") == 0)
        return setClipboard(argv[2]);
    if (argc == 3 && lstrcmpW(argv[1], L"run") == 0)
        return run(argv[2]);
    if (argc == 4 && lstrcmpW(argv[1], L"select") == 0)
        return selectInField(argv[2], argv[3]);
    if (argc == 3 && lstrcmpW(argv[1], L"settext") == 0)
        return setFieldText(argv[2]);
    const HWND main = FindWindowW(L"TForm1", nullptr);
    const HWND about = FindWindowW(L"TForm2", nullptr);
    // Read once the program has handled all it was told (and what it told
    // itself), waiting for its input: a posted message of its own still in
    // its queue could change what it shows.
    if (main) {
        DWORD program = 0;
        GetWindowThreadProcessId(main, &program);
        if (const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, program)) {
            WaitForInputIdle(process, 10000);
            CloseHandle(process);
        }
    }
    printForm("main", main);
    if (main) {
        printControl(main, "Label1", 104);
        printControl(main, "Label2", 103);
        printControl(main, "Label3", 102);
        printControl(main, "Label4", 101);
        printControl(main, "MaskEdit1", 105);
        printControl(main, "BitBtn1", 106);
        printControl(main, "BitBtn2", 107);
        printControl(main, "BitBtn3", 108);
        DWORD start = 0, end = 0;
        SendMessageW(GetDlgItem(main, 105), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        std::printf("MaskEdit1.selection=%lu,%lu\n", start, end);
        // Whether the field offers Undo to another program.
        std::printf("MaskEdit1.canundo=%d\n", SendMessageW(GetDlgItem(main, 105), EM_CANUNDO, 0, 0) ? 1 : 0);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
        std::printf("focus=%d\n", thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0);
        // The form that has it, and the control (0: the form itself).
        const HWND focusForm = thread.hwndFocus ? GetAncestor(thread.hwndFocus, GA_ROOT) : nullptr;
        print("focus.form", focusForm ? className(focusForm) : std::string());
        std::printf("focus.control=%d\n",
                    focusForm && focusForm != thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0);
    }
    printForm("about", about);
    if (about) {
        printControl(about, "About.Label1", 201);
        printControl(about, "About.Label2", 202);
        printControl(about, "About.Label3", 203);
        printControl(about, "About.Label4", 204);
        printControl(about, "About.Label5", 205);
        printControl(about, "About.Label6", 206);
        printControl(about, "About.Label7", 207);
        printControl(about, "About.Image1", 208);
    }
    HWND menu = nullptr;
    EnumWindows(findVisibleMenu, reinterpret_cast<LPARAM>(&menu));
    std::printf("menu.visible=%d\n", menu ? 1 : 0);
    if (menu) {
        RECT bounds;
        GetWindowRect(menu, &bounds);
        std::printf("menu.screen=%ld %ld\n", bounds.left, bounds.top);  // its top-left corner
        std::printf("menu.height=%ld\n", bounds.bottom - bounds.top);     // one item, or the edit menu's eight
        std::printf("menu.width=%ld\n", bounds.right - bounds.left);
    }
    print("clipboard", utf8(clipboardText()));
    // The error box: a standard message box of the program's.
    HWND box = nullptr;
    DWORD program = 0;
    if (main)
        GetWindowThreadProcessId(main, &program);
    for (HWND each = FindWindowW(L"#32770", nullptr); each && program; each = FindWindowExW(nullptr, each, L"#32770", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(each, &owner);
        if (owner == program && IsWindowVisible(each))
            box = each;
    }
    std::printf("box.visible=%d\n", box ? 1 : 0);
    if (box) {
        print("box.title", textOf(box));
        EnumChildWindows(box, printBoxText, 0);
        RECT ok{};
        if (const HWND button = GetDlgItem(box, IDOK); button && GetWindowRect(button, &ok))
            std::printf("box.ok=%ld,%ld,%ld,%ld\n", ok.left, ok.top, ok.right - ok.left, ok.bottom - ok.top);
    }
    // The window in front: its class, and whether it is the program's.
    if (const HWND front = GetForegroundWindow()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(front, &owner);
        print("foreground", className(front));
        std::printf("foreground.program=%d\n", program && owner == program ? 1 : 0);
    } else {
        print("foreground", "");
        std::printf("foreground.program=0\n");
    }
    // The program's windows that show (not its menus, nor its application
    // window of no size, the taskbar's), by class.
    if (program) {
        std::pair<DWORD, std::string> shown{program, {}};
        EnumWindows(addShownWindow, reinterpret_cast<LPARAM>(&shown));
        print("windows", shown.second);
    }
    return 0;
}
