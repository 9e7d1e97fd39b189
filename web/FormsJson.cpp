// Writes the forms as the page draws them, as JSON, at build time (run by
// node): every control's kind, place, size, font, colour and look; the module
// itself then carries no description. Also writes, for the tests and for
// cutting the font down, the page's texts in every language the program
// speaks and every character the page may draw.
#include "Colours.h"
#include "Forms.h"
#include "GameTexts.h"
#include "IntegerText.h"
#include "PageCalls.h"
#include "PageTexts.h"
#include "Texts.h"
#include "View.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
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

// A colour as CSS writes it: a plain one in hex, a system colour by CSS's
// keyword for it (which forced colours and the system's settings fill in).
std::string cssColour(Forms::Colour colour)
{
    if (Forms::isSystemColour(colour)) {
        switch (Forms::systemColourOf(colour)) {
        case Forms::SystemColour::WindowText: return "CanvasText";
        case Forms::SystemColour::Window: return "Canvas";
        case Forms::SystemColour::ButtonFace: return "ButtonFace";
        case Forms::SystemColour::ButtonText: return "ButtonText";
        case Forms::SystemColour::ButtonLight: return "ButtonText";  // CSS has no lit edge: the button's text
        case Forms::SystemColour::ButtonShadow: return "GrayText";
        case Forms::SystemColour::Highlight: return "Highlight";
        case Forms::SystemColour::HighlightText: return "HighlightText";
        case Forms::SystemColour::GrayText: return "GrayText";
        case Forms::SystemColour::Link: return "LinkText";
        }
        return "CanvasText";
    }
    static const char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int shift : {0, 8, 16}) {  // red, green, blue
        text += Digits[(colour >> (shift + 4)) & 0xF];
        text += Digits[(colour >> shift) & 0xF];
    }
    return text;
}

// A form's colours under each scheme, in the order ordinary, dark, high
// contrast: the palette's entries as CSS custom properties, and the text
// colour of each control whose text is not in the palette's.
std::string palettesJson(const Forms::Form &form)
{
    std::string all;
    for (const Forms::Scheme scheme : {Forms::Scheme::Ordinary, Forms::Scheme::Dark, Forms::Scheme::HighContrast}) {
        const Forms::Palette p = Forms::palette(form, scheme);
        const std::pair<const char *, Forms::Colour> entries[] = {
            {"--ground", p.ground},         {"--text", p.text},
            {"--field-ground", p.fieldGround}, {"--field-text", p.fieldText},
            {"--selection", p.selection},   {"--selection-text", p.selectionText},
            {"--face", p.buttonFace},       {"--button-text", p.buttonText},
            {"--light", p.buttonLight},     {"--shadow", p.buttonShadow},
            {"--grey-text", p.disabledText},
        };
        std::string properties, texts;
        for (const auto &[name, colour] : entries)
            properties += (properties.empty() ? "{" : ",") + json(name) + ":" + json(cssColour(colour));
        for (const Forms::Control &control : form.controls) {
            const Forms::Colour text = Forms::textColour(control, scheme);
            if (text != p.text)
                texts += (texts.empty() ? "{" : ",") + json(control.name) + ":" + json(cssColour(text));
        }
        all += (all.empty() ? "[" : ",") + std::string("{\"properties\":") + properties + "},\"texts\":"
               + (texts.empty() ? "{}" : texts + "}") + "}";
    }
    return all + "]";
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

// A form as the page draws it. Each control is a row, its trailing defaults
// left out: [name, kind, left, top, width, height, font height, flags,
// glyph]; the flags are 1 bold, 2 hidden, 4 a link, 8 in Tab order, 16 the
// older button look. The colours are the form's palettes (palettesJson).
std::string layout(const Forms::Form &form)
{
    std::string controls;
    for (const Forms::Control &control : form.controls) {
        const int flags = (control.font.bold ? 1 : 0) | (control.visible ? 0 : 2)
                          | (control.link != Forms::Link::None ? 4 : 0) | (control.tabOrder >= 0 ? 8 : 0)
                          | (control.look == Forms::ButtonLook::Win31 ? 16 : 0);
        std::vector<std::string> row{json(control.name),        json(kindName(control.kind)),
                                     number(control.left),      number(control.top),
                                     number(control.width),     number(control.height),
                                     number(-control.font.height), number(flags),
                                     json(glyphName(control.glyph))};
        while (row.back() == "\"\"" || row.back() == "0")
            row.pop_back();
        std::string joined;
        for (const std::string &each : row)
            joined += (joined.empty() ? "[" : ",") + each;
        controls += (controls.empty() ? "[" : ",") + joined + "]";
    }
    return "{\"name\":" + json(form.name) + (form.border == Forms::Border::ToolWindow ? ",\"tool\":1" : "")
           + ",\"left\":" + number(form.left) + ",\"top\":" + number(form.top)
           + ",\"clientWidth\":" + number(form.clientWidth) + ",\"clientHeight\":" + number(form.clientHeight)
           + ",\"palettes\":" + palettesJson(form) + ",\"fontHeight\":" + number(-form.font.height)
           + ",\"controls\":" + controls + "]}";
}

// Every text of the page in the program's language now, by its name
// (PageTexts.h).
std::vector<std::pair<std::string, std::string>> texts()
{
    std::vector<std::string> names;
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        names.emplace_back(form->name);
        for (const Forms::Control &control : form->controls)
            names.push_back(std::string(form->name) + "." + control.name);
    }
    for (const char *each : {"title", "close", "ended", "again"})
        names.emplace_back(each);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string &name : names)
        entries.emplace_back(name, pageText(name));
    return entries;
}

std::string textsJson()
{
    std::string json;
    for (const auto &[name, text] : texts())
        json += (json.empty() ? "{" : ",") + ::json(name) + ":" + ::json(text);
    return json + "}";
}

// The messages the game writes in its labels while it plays.
constexpr const char *Messages[] = {GameTexts::Prompt, GameTexts::Hit, GameTexts::Lower, GameTexts::Higher};

// Every text the page may draw, in every language: the texts above, the
// menus' items, every text of the translations, the messages, the
// numbers the game writes and the conversion error's text.
std::set<std::string> drawnTexts(const std::set<std::string> &languages)
{
    std::set<std::string> strings;
    for (const std::string &each : languages) {
        setLanguage(each);
        for (const auto &entry : texts())
            strings.insert(entry.second);
        for (const char *message : Messages)
            strings.insert(localized(message));
        strings.insert(localized(Forms::N1Caption));  // the author menu's item, as showMenu gives it
        for (const MenuCommand command : {MenuCommand::Undo, MenuCommand::Cut, MenuCommand::Copy, MenuCommand::Paste,
                                          MenuCommand::Delete, MenuCommand::SelectAll})
            strings.insert(editCommandWord(command));  // the field's edit menu
    }
    for (const Translation &each : BuiltInTranslations) {
        strings.insert(each.source);
        strings.insert(each.text);
    }
    strings.insert("0123456789");
    std::string message;
    tryStrToInt("   ", &message);
    strings.insert(message);
    strings.insert(".");  // the error box may end a message with a full stop
    return strings;
}

// The texts the page draws in bold, in every language: the caption bars of
// the windows that are no tool windows (the main form's, the error box's,
// which is the program's title), the bold controls' captions, and what the
// game writes in its labels (the messages and the numbers).
std::set<std::string> boldTexts(const std::set<std::string> &languages)
{
    std::set<std::string> strings{"0123456789"};
    for (const std::string &each : languages) {
        setLanguage(each);
        strings.insert(pageText("title"));
        for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
            if (form->border != Forms::Border::ToolWindow)
                strings.insert(pageText(form->name));
            for (const Forms::Control &control : form->controls) {
                if (control.font.bold)
                    strings.insert(pageText(std::string(form->name) + "." + control.name));
            }
        }
        for (const char *message : Messages)
            strings.insert(localized(message));
    }
    return strings;
}

// Each character of `texts` once, in code point order (as UTF-8 sorts).
std::string charactersOf(const std::set<std::string> &texts)
{
    std::set<std::string> characters;
    for (const std::string &text : texts) {
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            characters.insert(text.substr(i, length));
            i += length;
        }
    }
    std::string all;
    for (const std::string &each : characters)
        all += each;
    return all;
}
}  // namespace

// The calls between the page's script and the module (PageCalls.h), as
// JSON: {"view": [name, ...], "game": [[name, returns], ...]}, the view's in
// their numbers' order.
std::string callsJson()
{
    std::string view;
#define PAGE_VIEW_CALL(name) view += (view.empty() ? "[" : ",") + json(#name);
    PAGE_VIEW_CALLS(PAGE_VIEW_CALL)
#undef PAGE_VIEW_CALL
    std::string game;
#define PAGE_GAME_CALL(name, returns) \
    game += (game.empty() ? "[[" : ",[") + json(#name) + "," + json(#returns) + "]";
    PAGE_GAME_CALLS(PAGE_GAME_CALL)
#undef PAGE_GAME_CALL
    return "{\"view\":" + view + "],\"game\":" + game + "]}";
}

// The forms' layout as JSON; with "texts": every text of the page in every
// language, as JSON; with "characters" or "bold": the characters the page may
// draw, or draw in bold, as UTF-8; with "calls": the calls between the page's
// script and the module, as JSON.
int main(int argc, char **argv)
{
    std::set<std::string> languages{"ru"};
    for (const Translation &each : BuiltInTranslations)
        languages.insert(each.language);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "characters" || mode == "bold") {
        const std::string all = charactersOf(mode == "bold" ? boldTexts(languages) : drawnTexts(languages));
        std::fwrite(all.data(), 1, all.size(), stdout);
        std::fputc('\n', stdout);  // the end of the line lets node write it out
        return 0;
    }
    if (mode == "calls") {
        const std::string calls = callsJson();
        std::fwrite(calls.data(), 1, calls.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    if (mode == "texts") {
        std::string byLanguage;
        for (const std::string &each : languages) {
            setLanguage(each);
            byLanguage += (byLanguage.empty() ? "{" : ",") + json(each) + ":" + textsJson();
        }
        std::fwrite(byLanguage.data(), 1, byLanguage.size(), stdout);
        std::fputs("}\n", stdout);
        return 0;
    }
    const std::string all = "[" + layout(Forms::Form1) + "," + layout(Forms::Form2) + "]";
    std::fwrite(all.data(), 1, all.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
