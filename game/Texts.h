// The program's words in the player's language. The texts are the program's
// own, in Russian; a translation into another language comes from the
// translators' file resources/translations/Project1_<language>.ts, made into
// a table at build time, so adding a language is adding that file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Translation {
    const char *language;  // "en"
    const char *source;    // the Russian text
    const char *text;
};
extern const std::span<const Translation> BuiltInTranslations;

// The language the program speaks to a user who prefers `preferred`, first
// preference first ("en-US", "en_GB", "ru"): the first preference's language
// where a translation into it is built in, and Russian in every other case.
// Only the first preference counts: a Russian user who lists English second
// reads Russian.
std::string chooseLanguage(const std::vector<std::string> &preferred);

// `text` in `language`; the text itself where there is no translation.
std::string translated(std::string_view text, std::string_view language);

// The program's language, chosen once at start-up ("ru" until then), and a
// text in it.
void setLanguage(std::string language);
const std::string &language();
std::string localized(std::string_view text);
