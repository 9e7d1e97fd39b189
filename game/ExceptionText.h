// How the application's error box shows an exception's message.
#pragma once

#include <string>

// A full stop is appended unless the message is empty or already ends in a
// character that sorts at or below '.' (such as '.', '!' or a blank). The
// message is UTF-8: a multi-byte character never ends at or below '.'.
inline std::string exceptionBoxText(const std::string &message)
{
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + '.';
}
