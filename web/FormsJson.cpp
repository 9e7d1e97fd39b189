// Writes the forms as the page draws them, as JSON, at build time (run by
// node): every control's kind, place, size, font, colour and look, and in each
// language the program speaks, every caption, every name a screen reader
// reads, and the page's own words. The page takes the texts of the language
// the game chose; the module itself then carries no description.
#include "Forms.h"
#include "GameTexts.h"
#include "Texts.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

namespace {
// The page's own words: a window's close box, and what the page shows once
// the game has ended.
constexpr char CloseText[] = GAME_TEXT("Закрыть");
constexpr char EndedText[] = GAME_TEXT("Игра окончена.");
constexpr char AgainText[] = GAME_TEXT("Новая игра");

// A string as a JSON string literal.
std::string json(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char Digits[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += Digits[c >> 4];
            quoted += Digits[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string number(int value)
{
    return std::to_string(value);
}

std::string flag(bool value)
{
    return value ? "true" : "false";
}

std::string cssColour(Forms::Colour colour)
{
    if (colour == Forms::WindowText)
        return "WindowText";
    static const char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int shift : {0, 8, 16}) {  // red, green, blue
        text += Digits[(colour >> (shift + 4)) & 0xF];
        text += Digits[(colour >> shift) & 0xF];
    }
    return text;
}

const char *kindName(Forms::Kind kind)
{
    switch (kind) {
    case Forms::Kind::Label: return "label";
    case Forms::Kind::Field: return "field";
    case Forms::Kind::Button: return "button";
    case Forms::Kind::Box: return "box";
    case Forms::Kind::Frame: return "frame";
    case Forms::Kind::Picture: return "picture";
    }
    return "";
}

const char *glyphName(Forms::Glyph glyph)
{
    switch (glyph) {
    case Forms::Glyph::Ok: return "ok";
    case Forms::Glyph::Exit: return "exit";
    case Forms::Glyph::None: break;
    }
    return "";
}

std::string layout(const Forms::Form &form)
{
    std::string controls;
    for (const Forms::Control &control : form.controls) {
        controls += controls.empty() ? "[" : ",";
        controls += "{\"name\":" + json(control.name) + ",\"kind\":" + json(kindName(control.kind))
                    + ",\"left\":" + number(control.left) + ",\"top\":" + number(control.top)
                    + ",\"width\":" + number(control.width) + ",\"height\":" + number(control.height)
                    + ",\"fontHeight\":" + number(-control.font.height) + ",\"bold\":" + flag(control.font.bold)
                    + ",\"colour\":" + json(cssColour(control.colour)) + ",\"visible\":" + flag(control.visible)
                    + ",\"glyph\":" + json(glyphName(control.glyph))
                    + ",\"link\":" + flag(control.link != Forms::Link::None)
                    + ",\"focusable\":" + flag(control.tabOrder >= 0)
                    + ",\"win31\":" + flag(control.look == Forms::ButtonLook::Win31)
                    + ",\"labelledBy\":" + json(control.labelledBy ? control.labelledBy : "") + "}";
    }
    return "{\"name\":" + json(form.name) + ",\"tool\":" + flag(form.border == Forms::Border::ToolWindow)
           + ",\"clientWidth\":" + number(form.clientWidth) + ",\"clientHeight\":" + number(form.clientHeight)
           + ",\"colour\":" + json(cssColour(form.colour)) + ",\"fontHeight\":" + number(-form.font.height)
           + ",\"controls\":" + controls + "]}";
}

// Every text of the page in the program's language now, by name: a form's
// caption by the form's name, a control's caption by "form.control", the name
// a screen reader reads by "form.control:name"; the page's own words.
std::string texts()
{
    std::string entries;
    auto add = [&entries](const std::string &name, const std::string &text) {
        entries += (entries.empty() ? "{" : ",") + json(name) + ":" + json(text);
    };
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        add(form->name, localized(form->caption));
        for (const Forms::Control &control : form->controls) {
            const bool hiddenLabel = control.kind == Forms::Kind::Label && !control.visible;
            const std::string name = std::string(form->name) + "." + control.name;
            add(name, hiddenLabel ? std::string() : Forms::caption(control));
            if (control.accessibleName)
                add(name + ":name", localized(control.accessibleName));
        }
    }
    add("title", localized(Forms::ApplicationTitle));
    add("menu", localized(Forms::N1Caption));
    add("close", localized(CloseText));
    add("ended", localized(EndedText));
    add("again", localized(AgainText));
    return entries + "}";
}
}  // namespace

int main()
{
    std::set<std::string> languages{"ru"};
    for (const Translation &each : BuiltInTranslations)
        languages.insert(each.language);
    std::string byLanguage;
    for (const std::string &each : languages) {
        setLanguage(each);
        byLanguage += (byLanguage.empty() ? "{" : ",") + json(each) + ":" + texts();
    }
    const std::string all = "{\"forms\":[" + layout(Forms::Form1) + "," + layout(Forms::Form2)
                            + "],\"texts\":" + byLanguage + "}}";
    std::fwrite(all.data(), 1, all.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
