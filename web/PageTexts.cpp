/*
 * Turns the names a page asks for into texts in the program's language. The fixed words are tried
 * first; any other name is split at its first dot into a form and the rest, and the rest at its
 * first colon into a control and a suffix. A name that matches nothing falls through to an empty
 * string. The words of the edit menu come from a separate switch over the command.
 */
#include "PageTexts.h"

#include "Forms.h"
#include "GameTexts.h"
#include "Texts.h"
#include "View.h"

namespace {
constexpr char CloseText[] = GAME_TEXT("Закрыть");
constexpr char EndedText[] = GAME_TEXT("Игра окончена.");
constexpr char AgainText[] = GAME_TEXT("Новая игра");
}  // namespace

std::string editCommandWord(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Undo: return localized(GAME_TEXT("Отменить"));
    case MenuCommand::Cut: return localized(GAME_TEXT("Вырезать"));
    case MenuCommand::Copy: return localized(GAME_TEXT("Копировать"));
    case MenuCommand::Paste: return localized(GAME_TEXT("Вставить"));
    case MenuCommand::Delete: return localized(GAME_TEXT("Удалить"));
    case MenuCommand::SelectAll: return localized(GAME_TEXT("Выделить все"));
    case MenuCommand::N1: break;
    }
    // The enumerator that only breaks has no word, so it ends here with an empty string.
    return {};
}

std::string pageText(std::string_view name)
{
    if (name == "title")
        return localized(Forms::ApplicationTitle);
    if (name == "close")
        return localized(CloseText);
    if (name == "ended")
        return localized(EndedText);
    if (name == "again")
        return localized(AgainText);
    const std::size_t dot = name.find('.');
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        // Without a dot, substr(0, npos) is the whole name, so a bare form name passes the same
        // comparison as the part before a dot.
        if (name.substr(0, dot) != form->name)
            continue;
        if (dot == std::string_view::npos)
            return localized(form->caption);
        const std::string_view rest = name.substr(dot + 1);
        const std::size_t colon = rest.find(':');
        for (const Forms::Control &control : form->controls) {
            if (rest.substr(0, colon) != control.name)
                continue;
            if (colon == std::string_view::npos)
                return Forms::caption(control);
            if (rest.substr(colon) == ":address")
                return Forms::linkAddress(control);  // what the program opens for a click on the link
            // An unknown suffix on a known control gives nothing, not the caption.
            return {};
        }
    }
    return {};
}
