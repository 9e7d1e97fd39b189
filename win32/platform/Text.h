// Conversion between the program's UTF-8 texts and the UTF-16 of the Windows API.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

inline std::wstring wide(std::string_view utf8)
{
    // The conversion call treats a length of zero as an error, so an empty text is answered here.
    if (utf8.empty())
        return {};
    // The first call has no buffer and only measures; the second fills. With an explicit length
    // neither counts a terminating null.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

inline std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    // Measured and then filled as in wide: one UTF-16 unit may need up to three bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr,
                                         0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

// A window's text as UTF-8.
inline std::string windowText(HWND window)
{
    // The reported length leaves out the null that GetWindowTextW writes, hence the extra place.
    // It may also exceed the real text, so the resize cuts to what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}
