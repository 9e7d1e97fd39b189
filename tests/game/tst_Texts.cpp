// The program's words: which language a user gets, and that every text of
// the forms and the game has a translation in every built-in language.
#include "Check.h"
#include "Forms.h"
#include "GameTexts.h"
#include "Texts.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// Checks the language choice, single translations and the completeness of the translation table.
// Russian is the source language: a text's Russian wording is the key it is looked up by, and
// Russian is what a user without English in first place gets. The last case gathers the texts from
// the form and game tables, so a control added to either form is covered without a change here.
TEST_CASE("the chosen language")
{
    struct Row {
        std::string name;
        std::vector<std::string> preferred;
        std::string chosen;
    };
    // The first preference alone decides: German before English gives Russian, not English.
    // Region, encoding suffix and letter case make no difference to English.
    const Row rows[] = {
        {"English, United States", {"en-US"}, "en"},
        {"English, Britain, as a locale", {"en_GB.UTF-8"}, "en"},
        {"capitals", {"EN"}, "en"},
        {"Russian", {"ru-RU"}, "ru"},
        {"Russian, English second", {"ru", "en"}, "ru"},
        {"German, English second", {"de-DE", "en-US"}, "ru"},
        {"none", {}, "ru"},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        CHECK(chooseLanguage(row.preferred) == row.chosen);
    }
}

TEST_CASE("translated texts")
{
    // The same key gives "Exit" for en and itself for ru, while "OK" reads the same in English.
    CHECK(translated("Выход", "en") == "Exit");
    CHECK(translated("Выход", "ru") == "Выход");
    CHECK(translated("OK", "en") == "OK");
    CHECK(translated("Угадай число", "en") == "Guess the Number");
}

// The language chosen at start-up is the one every text comes in.
TEST_CASE("the program's language")
{
    CHECK(language() == "ru");
    setLanguage("en");
    CHECK(language() == "en");
    CHECK(localized("Выход") == "Exit");
    setLanguage("ru");
    CHECK(localized("Выход") == "Выход");
}

// Every Russian text the player can see, in every language built in.
TEST_CASE("every text is translated")
{
    // A set, because many translations share one language.
    std::set<std::string> languages;
    for (const Translation &each : BuiltInTranslations)
        languages.insert(each.language);
    // With an empty table the inner loop below would run zero times and the case would prove
    // nothing.
    CHECK(languages.count("en"));
    std::vector<std::string> texts{Forms::Form1.caption, Forms::Form2.caption, Forms::N1Caption,
                                   Forms::ApplicationTitle, GameTexts::Hit, GameTexts::Lower, GameTexts::Higher};
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        for (const Forms::Control &control : form->controls) {
            texts.push_back(control.caption);
            // The accessible name may be null, and a std::string must not be built from a null
            // pointer.
            if (control.accessibleName)
                texts.push_back(control.accessibleName);
        }
    }
    for (const std::string &text : texts) {
        // In UTF-8 the bytes of a Cyrillic letter have the top bit set, so plain ASCII texts such
        // as "OK" may stay unchanged. A text with such a byte counts as untranslated if it comes
        // back as it was.
        const bool russian = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
        for (const std::string &language : languages)
            CHECK_MESSAGE((!russian || translated(text, language) != text), text, " in ", language);
    }
}
