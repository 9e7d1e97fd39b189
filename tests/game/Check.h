// doctest, and how the tests' values are written when a check fails: a list
// as {…}, a map as {key: value, …}, a text in quotes, nothing as (nothing).
#pragma once

#include <doctest/doctest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace doctest {
template <>
struct StringMaker<std::string> {
    static String convert(const std::string &text) { return ("\"" + text + "\"").c_str(); }
};

template <typename T>
struct StringMaker<std::vector<T>> {
    static String convert(const std::vector<T> &values)
    {
        String shown = "{";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i)
                shown += ", ";
            shown += toString(values[i]);
        }
        return shown + "}";
    }
};

template <typename Key, typename Value>
struct StringMaker<std::map<Key, Value>> {
    static String convert(const std::map<Key, Value> &entries)
    {
        String shown = "{";
        for (const auto &[key, value] : entries) {
            if (shown.size() > 1)
                shown += ", ";
            shown += toString(key) + ": " + toString(value);
        }
        return shown + "}";
    }
};

template <>
struct StringMaker<std::nullopt_t> {
    static String convert(std::nullopt_t) { return "(nothing)"; }
};

template <typename T>
struct StringMaker<std::optional<T>> {
    static String convert(const std::optional<T> &value)
    {
        return value ? toString(*value) : String("(nothing)");
    }
};
}  // namespace doctest
