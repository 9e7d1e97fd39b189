#include "PageTexts.h"

#include "Forms.h"
#include "GameTexts.h"
#include "Texts.h"

namespace {
constexpr char CloseText[] = GAME_TEXT("Закрыть");
constexpr char EndedText[] = GAME_TEXT("Игра окончена.");
constexpr char AgainText[] = GAME_TEXT("Новая игра");
}  // namespace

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
        if (name.substr(0, dot) != form->name)
            continue;
        if (dot == std::string_view::npos)
            return localized(form->caption);
        const std::string_view rest = name.substr(dot + 1);
        const std::size_t colon = rest.find(':');
        for (const Forms::Control &control : form->controls) {
            if (rest.substr(0, colon) != control.name)
                continue;
            if (colon == std::string_view::npos) {
                const bool hiddenLabel = control.kind == Forms::Kind::Label && !control.visible;
                return hiddenLabel ? std::string() : Forms::caption(control);
            }
            const std::string_view kind = rest.substr(colon);
            if (kind == ":name")
                return control.accessibleName ? localized(control.accessibleName) : std::string();
            if (kind == ":address")
                return Forms::linkAddress(control);  // what the program opens for a click on the link
            return {};
        }
    }
    return {};
}
