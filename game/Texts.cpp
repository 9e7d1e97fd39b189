/*
 * Reduces the user's first preference to a bare language code, keeps one process-wide choice, and
 * looks texts up in the built-in table by language and source. localized() reads the choice at
 * each call, so strings fetched before setLanguage keep their old wording.
 */
#include "Texts.h"

#include <algorithm>
#include <cctype>

namespace {
std::string &current()
{
    static std::string chosen = "ru";
    return chosen;
}

// "en-US", "en_GB.UTF-8", "EN" -> "en"
std::string languageOf(std::string_view name)
{
    std::string language;
    for (const char c : name) {
        // The cast matters: std::isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}
}  // namespace

std::string chooseLanguage(const std::vector<std::string> &preferred)
{
    if (preferred.empty())
        return "ru";
    const std::string first = languageOf(preferred.front());
    const bool built = std::any_of(BuiltInTranslations.begin(), BuiltInTranslations.end(),
                                   [&](const Translation &each) { return first == each.language; });
    return built ? first : "ru";
}

std::string translated(std::string_view text, std::string_view language)
{
    // A linear scan; the first matching row wins.
    for (const Translation &each : BuiltInTranslations) {
        if (language == each.language && text == each.source)
            return each.text;
    }
    return std::string(text);
}

void setLanguage(std::string chosen)
{
    current() = std::move(chosen);
}

// The reference follows later setLanguage calls; copy it to keep a value.
const std::string &language()
{
    return current();
}

std::string localized(std::string_view text)
{
    return translated(text, current());
}
