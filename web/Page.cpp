// The game in a web page: the core behind the small C interface the page's
// script (page.js) calls with the browser's events (the page_* functions),
// and the page behind the core's interfaces. The script draws the forms as
// page_forms() describes them and does what the `view` object it hands to the
// module is asked to do; every rule (the game's, the field's, the forms') is
// the core's. Strings cross as UTF-8; a returned string stays valid until the
// next call.
#include "AlertSound.h"
#include "AuthorAddress.h"
#include "Clock.h"
#include "EventHandler.h"
#include "FormRules.h"
#include "GameTexts.h"
#include "Forms.h"
#include "GameWindow.h"
#include "GuessGame.h"
#include "GuessRules.h"
#include "MaskEditController.h"
#include "NumberSource.h"
#include "Texts.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The page's side: every call the core makes of the page goes to a method
// of the view object the script gave the module.
EM_JS(void, viewCall, (const char *method, const char *first, const char *second), {
    Module.view[UTF8ToString(method)](first ? UTF8ToString(first) : undefined,
                                      second ? UTF8ToString(second) : undefined);
});
EM_JS(void, viewCallNumber, (const char *method, const char *first, int number, const char *second), {
    Module.view[UTF8ToString(method)](UTF8ToString(first), number, second ? UTF8ToString(second) : undefined);
});
EM_JS(void, viewBeep, (unsigned type), { Module.view.beep(type); });
// The browser's clock, `Date`, as UTC milliseconds since midnight.
EM_JS(double, browserTimeOfDay, (), {
    const now = new Date();
    return ((now.getUTCHours() * 60 + now.getUTCMinutes()) * 60 + now.getUTCSeconds()) * 1000
        + now.getUTCMilliseconds();
});

namespace {
// The page's own words: a window's close box, and what the page shows once
// the game has ended.
constexpr char CloseText[] = GAME_TEXT("Закрыть");
constexpr char EndedText[] = GAME_TEXT("Игра окончена.");
constexpr char AgainText[] = GAME_TEXT("Новая игра");

void tell(const char *method, const std::string &first = {}, const std::string &second = {})
{
    viewCall(method, first.c_str(), second.c_str());
}

// The error box, titled with the application's title.
void showError(const std::string &message)
{
    tell("showError", localized(Forms::ApplicationTitle), exceptionBoxText(message));
}

template <typename Handler>
void handle(Handler &&handler)
{
    runEventHandler(std::forward<Handler>(handler), showError);
}

// The browser's clock: `Date`, read in UTC.
class BrowserClock : public Clock {
public:
    TimeOfDay utcTimeOfDay() const override
    {
        const long milliseconds = static_cast<long>(browserTimeOfDay());
        const long seconds = milliseconds / 1000;
        return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                static_cast<int>(milliseconds % 1000)};
    }
};

// The alert sounds, played by the page.
class PageSound : public AlertSound {
public:
    void MessageBeep(AlertType type) override { viewBeep(static_cast<unsigned>(type)); }
};

// The browser hands the clipboard's text only to the copy, cut and paste
// events: the page puts a pasted text here before the paste, and takes a
// copied or cut one from here after it.
class EventClipboard : public Clipboard {
public:
    std::string text() const override { return text_; }
    void setText(const std::string &text) override
    {
        text_ = text;
        written_ = true;
    }
    void offer(std::string text)
    {
        text_ = std::move(text);
        written_ = false;
    }
    bool written() const { return written_; }

private:
    std::string text_;
    bool written_ = false;
};

const char *controlName(Control control)
{
    switch (control) {
    case Control::Label1: return "Label1";
    case Control::Label2: return "Label2";
    case Control::Label4: return "Label4";
    case Control::MaskEdit1: return "MaskEdit1";
    case Control::BitBtn1: return "BitBtn1";
    case Control::BitBtn2: return "BitBtn2";
    case Control::BitBtn3: return "BitBtn3";
    }
    return "";
}

Control controlNamed(const std::string &name)
{
    for (const Control control : MainFormRules::TabOrder) {
        if (name == controlName(control))
            return control;
    }
    return Control::MaskEdit1;
}

// A DOM key ("ArrowLeft", "Escape") and its physical key ("KeyA" for the
// letter keys, whatever the layout types) as the field's key.
FieldKey fieldKey(const std::string &key, const std::string &code)
{
    static const std::pair<const char *, FieldKey> Named[] = {
        {"ArrowLeft", FieldKey::Left}, {"ArrowRight", FieldKey::Right}, {"ArrowUp", FieldKey::Up},
        {"ArrowDown", FieldKey::Down}, {"Home", FieldKey::Home},        {"End", FieldKey::End},
        {"Backspace", FieldKey::Backspace}, {"Delete", FieldKey::Delete}, {"Insert", FieldKey::Insert},
        {"Escape", FieldKey::Escape},
    };
    for (const auto &[name, fieldKey] : Named) {
        if (key == name)
            return fieldKey;
    }
    static const std::pair<const char *, FieldKey> Letters[] = {
        {"KeyA", FieldKey::A}, {"KeyC", FieldKey::C}, {"KeyV", FieldKey::V},
        {"KeyX", FieldKey::X}, {"KeyZ", FieldKey::Z},
    };
    for (const auto &[name, fieldKey] : Letters) {
        if (code == name)
            return fieldKey;
    }
    return FieldKey::Other;
}

FormKey formKey(const std::string &key)
{
    if (key == "Enter")
        return FormKey::Enter;
    if (key == "Tab")
        return FormKey::Tab;
    if (key == "Escape")
        return FormKey::Escape;
    return FormKey::Other;
}

FocusCause focusCause(const std::string &cause)
{
    if (cause == "keyboard")
        return FocusCause::Keyboard;
    if (cause == "program")
        return FocusCause::Program;
    if (cause == "mouse")
        return FocusCause::Mouse;
    return FocusCause::WindowActivated;
}

PointerButton pointerButton(int button)  // MouseEvent.button
{
    return button == 2 ? PointerButton::Right : button == 1 ? PointerButton::Middle : PointerButton::Left;
}

const std::pair<const char *, EditCommand> EditCommands[] = {
    {"undo", EditCommand::Undo},     {"cut", EditCommand::Cut},       {"copy", EditCommand::Copy},
    {"paste", EditCommand::Paste},   {"delete", EditCommand::Delete}, {"selectAll", EditCommand::SelectAll},
};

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

std::string json(int number)
{
    return std::to_string(number);
}

std::string json(bool flag)
{
    return flag ? "true" : "false";
}

std::string json(const std::string &text)
{
    return json(std::string_view(text));
}

std::string json(const char *text)
{
    return json(std::string_view(text));
}

// Members of a JSON object, written one after the other.
class JsonObject {
public:
    template <typename Value>
    JsonObject &add(const char *name, const Value &value)
    {
        text_ += (text_.empty() ? "{" : ",") + json(std::string_view(name)) + ":" + json(value);
        return *this;
    }
    JsonObject &addRaw(const char *name, const std::string &value)
    {
        text_ += (text_.empty() ? "{" : ",") + json(std::string_view(name)) + ":" + value;
        return *this;
    }
    std::string text() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

std::string describe(const Forms::Form &form)
{
    std::string controls;
    for (const Forms::Control &control : form.controls) {
        const std::string address = Forms::linkAddress(control);
        JsonObject each;
        each.add("name", control.name)
            .add("kind", kindName(control.kind))
            .add("left", control.left)
            .add("top", control.top)
            .add("width", control.width)
            .add("height", control.height)
            .add("caption", Forms::caption(control))
            .add("fontHeight", -control.font.height)
            .add("bold", control.font.bold)
            .add("colour", cssColour(control.colour))
            .add("visible", control.visible)
            .add("glyph", glyphName(control.glyph))
            .add("link", isOpenableAddress(address) ? address : std::string());
        controls += (controls.empty() ? "" : ",") + each.text();
    }
    return JsonObject()
        .add("name", form.name)
        .add("caption", localized(form.caption))
        .add("left", form.left)
        .add("top", form.top)
        .add("clientWidth", form.clientWidth)
        .add("clientHeight", form.clientHeight)
        .add("colour", cssColour(form.colour))
        .add("fontHeight", -form.font.height)
        .addRaw("controls", "[" + controls + "]")
        .text();
}

// The main form: the game's state and rules over the page's controls, and
// the number field's controller.
class TForm1 : private GameWindow {
public:
    TForm1() : rules_(game_, *this, sound_, clock_, NumberSource::process()), field_(sound_, clipboard_)
    {
        field_.setText(Forms::Form1.control("MaskEdit1").caption);
    }

    void FormCreate() { rules_.resetCounter(); }
    void FormActivate() { rules_.drawHiddenNumber(); }
    void BitBtn1Click() { rules_.evaluate(); }
    void BitBtn2Click()
    {
        rules_.restart();
        focus(MainFormRules::FocusAfterRestart, "program");
    }
    void BitBtn3Click() { tell("closeForm", std::string(Forms::Form1.name)); }
    void N1Click() { tell("showAbout"); }

    void click(Control control)
    {
        handle([&] {
            switch (control) {
            case Control::BitBtn1: BitBtn1Click(); break;
            case Control::BitBtn2: BitBtn2Click(); break;
            case Control::BitBtn3: BitBtn3Click(); break;
            default: break;
            }
        });
    }

    // Enter and Tab on the form; true when the form took the key.
    bool key(FormKey key, KeyModifiers modifiers, Control focused, bool restartShown)
    {
        const FormKeyOutcome outcome = MainFormRules::key(key, modifiers, focused, restartShown);
        switch (outcome.kind) {
        case FormKeyOutcome::Kind::Press: click(outcome.control); return true;
        case FormKeyOutcome::Kind::Focus: focus(outcome.control, "keyboard"); return true;
        case FormKeyOutcome::Kind::Nothing: break;
        }
        return false;
    }

    MaskEditController &field() { return field_; }
    const MaskEditController &field() const { return field_; }
    EventClipboard &clipboard() { return clipboard_; }

private:
    void focus(Control control, const char *cause)
    {
        tell("focusControl", std::string(controlName(control)), std::string(cause));
    }

    // GameWindow
    void setCaption(Control control, const std::string &caption) override
    {
        tell("setCaption", std::string(controlName(control)), localized(caption));
    }
    void setControlVisible(Control control, bool visible) override
    {
        // A control that is hidden cannot keep the focus: the next one in Tab
        // order takes it.
        const Control next = MainFormRules::nextInTabOrder(control, true, control != Control::BitBtn2);
        viewCallNumber("setVisible", controlName(control), visible ? 1 : 0, controlName(next));
    }
    std::string fieldText() const override { return field_.model().text(); }
    void setFieldText(const std::string &text) override
    {
        field_.setText(text);
        tell("showField");
    }
    void focusField() override { focus(Control::MaskEdit1, "program"); }

    GuessGame game_;
    PageSound sound_;
    BrowserClock clock_;
    EventClipboard clipboard_;
    GuessRules rules_;
    MaskEditController field_;
};

// The page: both forms, and the rules between them.
class Page {
public:
    // Both forms as the page draws them: a JSON array of the main form and
    // the About form.
    static std::string forms() { return "[" + describe(Forms::Form1) + "," + describe(Forms::Form2) + "]"; }

    // The main form is created, shown and activated; the About form is
    // created hidden.
    void start()
    {
        rules_.formCreated(&Forms::Form1);
        rules_.formCreated(&Forms::Form2);
        startForm(
            true, [&] { handle([&] { form1_.FormCreate(); }); },
            [&] { tell("showForm", formName(Forms::Form1)); },
            [&] {
                // Active whether or not the browser's window has the focus
                // yet; the focus goes to its first control.
                focusMovedTo(Forms::Form1.name);
                tell("activateForm", formName(Forms::Form1));
            });
    }

    // The keyboard focus went to a form ("" for anything else on the page,
    // a menu or a box); true when the form's activation event ran.
    bool focusMovedTo(const std::string &name)
    {
        const Forms::Form *form = formNamed(name);
        if (!rules_.focusMovedTo(form))
            return false;
        if (form == &Forms::Form1)
            handle([&] { form1_.FormActivate(); });
        return true;
    }

    // A form was closed (its close box, Esc or a press on About, «Выход»).
    void formClosed(const std::string &name)
    {
        const Forms::Form *form = formNamed(name);
        if (!form)
            return;
        switch (rules_.formClosed(form)) {
        case FormRules<const Forms::Form>::AfterClose::EndProgram: tell("endProgram"); break;
        case FormRules<const Forms::Form>::AfterClose::ActivateMainForm:
            tell("hideForm", name);
            tell("activateForm", formName(Forms::Form1));
            break;
        case FormRules<const Forms::Form>::AfterClose::Nothing: tell("hideForm", name); break;
        }
    }

    // A key on a form, before its focused control: true when the form took it.
    bool formKey(const std::string &name, const std::string &key, bool shift, bool ctrl, bool alt,
                 const std::string &focused, bool restartShown)
    {
        const KeyModifiers modifiers{shift, ctrl, alt};
        if (name == Forms::Form1.name)
            return form1_.key(::formKey(key), modifiers, controlNamed(focused), restartShown);
        if (name == Forms::Form2.name && AboutFormRules::closesOnKey(::formKey(key))) {
            formClosed(name);
            return true;
        }
        return false;
    }

    // A button pressed on the About form, on one of its controls or not.
    void aboutPressed(bool onControl)
    {
        if (AboutFormRules::closesOnPress(onControl))
            formClosed(Forms::Form2.name);
    }

    void click(const std::string &control) { form1_.click(controlNamed(control)); }
    void menuChosen() { handle([&] { form1_.N1Click(); }); }

    // The number field.
    bool fieldKey(const std::string &key, const std::string &code, bool shift, bool ctrl, bool alt)
    {
        return fieldCall([&] { return field().keyPress(::fieldKey(key, code), {shift, ctrl, alt}); });
    }
    bool fieldCharacter(unsigned codePoint, bool shift, bool ctrl, bool alt)
    {
        return fieldCall([&] { return field().typeCharacter(static_cast<char32_t>(codePoint), {shift, ctrl, alt}); });
    }
    void fieldFocusIn(const std::string &cause)
    {
        fieldCall([&] { field().focusIn(focusCause(cause)); return true; });
    }
    void fieldPointerPress(int button, int position, bool shift, bool ctrl)
    {
        fieldCall([&] { field().pointerPress(pointerButton(button), position, {shift, ctrl, false}); return true; });
    }
    void fieldPointerMove(int position, bool leftHeld)
    {
        fieldCall([&] { field().pointerMove(position, leftHeld); return true; });
    }
    void fieldPointerRelease(int button)
    {
        fieldCall([&] { field().pointerRelease(pointerButton(button)); return true; });
    }
    void fieldDoubleClick(int button)
    {
        fieldCall([&] { field().doubleClick(pointerButton(button)); return true; });
    }
    static int fieldPositionAt(double x, const std::array<double, MaskEditModel::Size + 1> &boundaries)
    {
        std::array<int, MaskEditModel::Size + 1> at{};
        for (int i = 0; i <= MaskEditModel::Size; ++i)
            at[i] = static_cast<int>(boundaries[i] + 0.5);
        return MaskEditController::positionAt(static_cast<int>(x + 0.5), at);
    }
    bool fieldDrop(int position, const std::string &text)
    {
        return fieldCall([&] { return field().drop(position, text); });
    }
    // An edit command: from the browser's edit menu, its clipboard events or
    // its own editing ("undo", "cut", "copy", "paste", "delete", "selectAll").
    // `pasted` is the clipboard's text for "paste". Returns the text a copy or
    // cut puts on the clipboard, or null when it puts none.
    const char *fieldCommand(const std::string &name, const std::string &pasted)
    {
        form1_.clipboard().offer(pasted);
        for (const auto &[each, command] : EditCommands) {
            if (name == each) {
                const EditCommand chosen = command;
                fieldCall([&] { field().run(chosen); return true; });
            }
        }
        if (!form1_.clipboard().written())
            return nullptr;
        copied_ = form1_.clipboard().text();
        return copied_.c_str();
    }
    std::string fieldText() const { return form1_.field().model().displayText(); }
    int fieldAnchor() const { return form1_.field().model().anchor(); }
    int fieldCaret() const { return form1_.field().model().caret(); }
    int fieldSelectionStart() const { return form1_.field().model().selection().start; }
    int fieldSelectionEnd() const { return form1_.field().model().selection().end; }

    // A text of the page in the player's language.
    static std::string text(const std::string &name)
    {
        if (name == "title")
            return localized(Forms::ApplicationTitle);
        if (name == "menu")
            return localized(Forms::N1Caption);
        if (name == "field")
            return localized(Forms::FieldName);
        if (name == "portrait")
            return localized(Forms::PortraitName);
        if (name == "close")
            return localized(CloseText);
        if (name == "ended")
            return localized(EndedText);
        if (name == "again")
            return localized(AgainText);
        return {};
    }

    // The language for the browser's preferred languages, first preference
    // first; the page speaks it from then on.
    static std::string chooseLanguageFor(std::string_view preferred)
    {
        std::vector<std::string> languages;
        while (!preferred.empty()) {
            const std::size_t comma = preferred.find(',');
            languages.emplace_back(preferred.substr(0, comma));
            preferred = comma == std::string_view::npos ? std::string_view() : preferred.substr(comma + 1);
        }
        setLanguage(chooseLanguage(languages));
        return language();
    }

private:
    static std::string formName(const Forms::Form &form) { return form.name; }
    static const Forms::Form *formNamed(const std::string &name)
    {
        if (name == Forms::Form1.name)
            return &Forms::Form1;
        if (name == Forms::Form2.name)
            return &Forms::Form2;
        return nullptr;
    }
    MaskEditController &field() { return form1_.field(); }

    // Runs a field event; the page then shows the field as the model has it.
    template <typename Call>
    bool fieldCall(Call &&call)
    {
        bool taken = false;
        handle([&] { taken = call(); });
        tell("showField");
        return taken;
    }

    FormRules<const Forms::Form> rules_;
    TForm1 form1_;
    std::string copied_;
};

Page &page()
{
    static Page instance;
    return instance;
}

KeyModifiers modifiers(int held)
{
    return {(held & 1) != 0, (held & 2) != 0, (held & 4) != 0};
}

// The returned strings live here until the next call.
const char *keep(std::string text)
{
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}
}  // namespace

// What the page's script calls. Modifier keys held are bits: 1 Shift,
// 2 Ctrl, 4 Alt.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char *page_chooseLanguage(const char *preferred)  // "en-US,en"
{
    return keep(Page::chooseLanguageFor(preferred));
}
EMSCRIPTEN_KEEPALIVE const char *page_text(const char *name) { return keep(Page::text(name)); }
EMSCRIPTEN_KEEPALIVE const char *page_forms() { return keep(Page::forms()); }
EMSCRIPTEN_KEEPALIVE void page_start() { page().start(); }
EMSCRIPTEN_KEEPALIVE int page_focusMovedTo(const char *form) { return page().focusMovedTo(form); }
EMSCRIPTEN_KEEPALIVE void page_formClosed(const char *form) { page().formClosed(form); }
EMSCRIPTEN_KEEPALIVE int page_formKey(const char *form, const char *key, int held, const char *focused,
                                      int restartShown)
{
    const KeyModifiers with = modifiers(held);
    return page().formKey(form, key, with.shift, with.ctrl, with.alt, focused, restartShown != 0);
}
EMSCRIPTEN_KEEPALIVE void page_aboutPressed(int onControl) { page().aboutPressed(onControl != 0); }
EMSCRIPTEN_KEEPALIVE void page_click(const char *control) { page().click(control); }
EMSCRIPTEN_KEEPALIVE void page_menuChosen() { page().menuChosen(); }
EMSCRIPTEN_KEEPALIVE int page_fieldKey(const char *key, const char *code, int held)
{
    const KeyModifiers with = modifiers(held);
    return page().fieldKey(key, code, with.shift, with.ctrl, with.alt);
}
EMSCRIPTEN_KEEPALIVE int page_fieldCharacter(unsigned codePoint, int held)
{
    const KeyModifiers with = modifiers(held);
    return page().fieldCharacter(codePoint, with.shift, with.ctrl, with.alt);
}
EMSCRIPTEN_KEEPALIVE void page_fieldFocusIn(const char *cause) { page().fieldFocusIn(cause); }
EMSCRIPTEN_KEEPALIVE void page_fieldPointerPress(int button, int position, int held)
{
    const KeyModifiers with = modifiers(held);
    page().fieldPointerPress(button, position, with.shift, with.ctrl);
}
EMSCRIPTEN_KEEPALIVE void page_fieldPointerMove(int position, int leftHeld) { page().fieldPointerMove(position, leftHeld != 0); }
EMSCRIPTEN_KEEPALIVE void page_fieldPointerRelease(int button) { page().fieldPointerRelease(button); }
EMSCRIPTEN_KEEPALIVE void page_fieldDoubleClick(int button) { page().fieldDoubleClick(button); }
EMSCRIPTEN_KEEPALIVE int page_fieldPositionAt(double x, double left, double first, double second, double third)
{
    return Page::fieldPositionAt(x, {left, first, second, third});
}
EMSCRIPTEN_KEEPALIVE int page_fieldDrop(int position, const char *text) { return page().fieldDrop(position, text); }
// Null when the command put nothing on the clipboard.
EMSCRIPTEN_KEEPALIVE const char *page_fieldCommand(const char *command, const char *pasted)
{
    return page().fieldCommand(command, pasted);
}
EMSCRIPTEN_KEEPALIVE const char *page_fieldText() { return keep(page().fieldText()); }
EMSCRIPTEN_KEEPALIVE int page_fieldAnchor() { return page().fieldAnchor(); }
EMSCRIPTEN_KEEPALIVE int page_fieldCaret() { return page().fieldCaret(); }
EMSCRIPTEN_KEEPALIVE int page_fieldSelectionStart() { return page().fieldSelectionStart(); }
EMSCRIPTEN_KEEPALIVE int page_fieldSelectionEnd() { return page().fieldSelectionEnd(); }
}
