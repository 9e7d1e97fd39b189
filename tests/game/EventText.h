// Reading the tests' rows of events: "kind:argument:argument" words
// separated by blanks, numbers in them, and typed text as characters.
#pragma once

#include "Check.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace EventText {
// The words of a row, empty ones left out.
inline std::vector<std::string> words(std::string_view row, char separator = ' ')
{
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start <= row.size()) {
        std::size_t end = row.find(separator, start);
        if (end == std::string_view::npos)
            end = row.size();
        if (end > start)
            found.emplace_back(row.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// The parts of an event from the given one on, with the separators between
// them ("a:b:c", from 1: "b:c"); empty when there are fewer.
inline std::string from(std::string_view event, int first)
{
    std::size_t start = 0;
    for (int i = 0; i < first; ++i) {
        start = event.find(':', start);
        if (start == std::string_view::npos)
            return {};
        ++start;
    }
    return std::string(event.substr(start));
}

// The one part at that place ("a:b:c", 1: "b").
inline std::string part(std::string_view event, int index)
{
    const std::string rest = from(event, index);
    return rest.substr(0, rest.find(':'));
}

// A whole decimal number, 0 for no text at all.
inline int number(const std::string &text)
{
    int value = 0;
    if (text.empty())
        return value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        FAIL_CHECK("not a number: '", text, "'");
    return value;
}

// UTF-8 text as its characters.
inline std::u32string characters(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        decoded += c;
        i += length;
    }
    return decoded;
}
}  // namespace EventText
