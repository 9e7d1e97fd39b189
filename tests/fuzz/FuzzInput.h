#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A fuzzer's input read as the choices it makes: a byte at a time (zero once
// it is used up), or a short text of up to five bytes.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : std::uint8_t(0); }
    std::string text()
    {
        std::string taken;
        for (int count = byte() % 6; count > 0 && at_ < size_; --count)
            taken += static_cast<char>(byte());
        return taken;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};
