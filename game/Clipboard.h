// The clipboard service: the system clipboard's text, UTF-8.
#pragma once

#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string &text) = 0;
};
