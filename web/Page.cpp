// The game in a web page: the core behind the small interface the page's
// script (page.js) calls with the browser's events, and the page behind the
// core's interfaces. The script draws the forms as `forms()` describes them
// and does what the `view` object it hands over is asked to do; every rule
// (the game's, the field's, the forms') is the core's.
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

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;

namespace {
// The page's own words: a window's close box, and what the page shows once
// the game has ended.
constexpr char CloseText[] = GAME_TEXT("Закрыть");
constexpr char EndedText[] = GAME_TEXT("Игра окончена.");
constexpr char AgainText[] = GAME_TEXT("Новая игра");

// The page's side: every call the core makes of the page goes through it.
val &view()
{
    static val page = val::undefined();
    return page;
}

// The error box, titled with the application's title.
void showError(const std::string &message)
{
    view().call<void>("showError", localized(Forms::ApplicationTitle), exceptionBoxText(message));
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
        const val now = val::global("Date").new_();
        return {now.call<int>("getUTCHours"), now.call<int>("getUTCMinutes"), now.call<int>("getUTCSeconds"),
                now.call<int>("getUTCMilliseconds")};
    }
};

// The alert sounds, played by the page.
class PageSound : public AlertSound {
public:
    void MessageBeep(AlertType type) override { view().call<void>("beep", static_cast<unsigned>(type)); }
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
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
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

val describe(const Forms::Form &form)
{
    val controls = val::array();
    for (const Forms::Control &control : form.controls) {
        val each = val::object();
        each.set("name", std::string(control.name));
        each.set("kind", std::string(kindName(control.kind)));
        each.set("left", control.left);
        each.set("top", control.top);
        each.set("width", control.width);
        each.set("height", control.height);
        each.set("caption", Forms::caption(control));
        each.set("fontHeight", -control.font.height);
        each.set("bold", control.font.bold);
        each.set("colour", cssColour(control.colour));
        each.set("visible", control.visible);
        each.set("glyph", std::string(glyphName(control.glyph)));
        const std::string address = Forms::linkAddress(control);
        each.set("link", isOpenableAddress(address) ? address : std::string());
        controls.call<void>("push", each);
    }
    val described = val::object();
    described.set("name", std::string(form.name));
    described.set("caption", localized(form.caption));
    described.set("left", form.left);
    described.set("top", form.top);
    described.set("clientWidth", form.clientWidth);
    described.set("clientHeight", form.clientHeight);
    described.set("colour", cssColour(form.colour));
    described.set("fontHeight", -form.font.height);
    described.set("controls", controls);
    return described;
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
    void BitBtn3Click() { view().call<void>("closeForm", std::string(Forms::Form1.name)); }
    void N1Click() { view().call<void>("showAbout"); }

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
        view().call<void>("focusControl", std::string(controlName(control)), std::string(cause));
    }

    // GameWindow
    void setCaption(Control control, const std::string &caption) override
    {
        view().call<void>("setCaption", std::string(controlName(control)), localized(caption));
    }
    void setControlVisible(Control control, bool visible) override
    {
        view().call<void>("setVisible", std::string(controlName(control)), visible);
    }
    std::string fieldText() const override { return field_.model().text(); }
    void setFieldText(const std::string &text) override
    {
        field_.setText(text);
        view().call<void>("showField");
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
    explicit Page(val page)
    {
        view() = std::move(page);
    }

    val forms() const
    {
        val both = val::array();
        both.call<void>("push", describe(Forms::Form1));
        both.call<void>("push", describe(Forms::Form2));
        return both;
    }

    // The main form is created, shown and activated; the About form is
    // created hidden.
    void start()
    {
        rules_.formCreated(&Forms::Form1);
        rules_.formCreated(&Forms::Form2);
        startForm(
            true, [&] { handle([&] { form1_.FormCreate(); }); },
            [&] { view().call<void>("showForm", formName(Forms::Form1)); },
            [&] {
                // Active whether or not the browser's window has the focus
                // yet; the focus goes to its first control.
                focusMovedTo(Forms::Form1.name);
                view().call<void>("activateForm", formName(Forms::Form1));
            });
    }

    // The keyboard focus went to a form ("" for anything else on the page,
    // a menu or a box); true when the form's activation event ran.
    bool focusMovedTo(const std::string &name)
    {
        const Forms::Form *form = formNamed(name);
        if (!rules_.focusMovedTo(form))
            return false;
        view().call<void>("formActivated", name);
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
        case FormRules<const Forms::Form>::AfterClose::EndProgram: view().call<void>("endProgram"); break;
        case FormRules<const Forms::Form>::AfterClose::ActivateMainForm:
            view().call<void>("hideForm", name);
            view().call<void>("activateForm", formName(Forms::Form1));
            break;
        case FormRules<const Forms::Form>::AfterClose::Nothing: view().call<void>("hideForm", name); break;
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
            view().call<void>("closeForm", name);
            return true;
        }
        return false;
    }

    // A button pressed on the About form, on one of its controls or not.
    void aboutPressed(bool onControl)
    {
        if (AboutFormRules::closesOnPress(onControl))
            view().call<void>("closeForm", std::string(Forms::Form2.name));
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
    static int fieldPositionAt(double x, val boundaries)
    {
        std::array<int, MaskEditModel::Size + 1> at{};
        for (int i = 0; i <= MaskEditModel::Size; ++i)
            at[i] = static_cast<int>(boundaries[i].as<double>() + 0.5);
        return MaskEditController::positionAt(static_cast<int>(x + 0.5), at);
    }
    bool fieldDrop(int position, const std::string &text)
    {
        return fieldCall([&] { return field().drop(position, text); });
    }
    // An edit command: from the browser's edit menu, its clipboard events or
    // its own editing ("undo", "cut", "copy", "paste", "delete", "selectAll").
    // `pasted` is the clipboard's text for "paste". Returns the text a copy or
    // cut puts on the clipboard, or undefined when it puts none.
    val fieldCommand(const std::string &name, const std::string &pasted)
    {
        form1_.clipboard().offer(pasted);
        for (const auto &[each, command] : EditCommands) {
            if (name == each) {
                const EditCommand chosen = command;
                fieldCall([&] { field().run(chosen); return true; });
            }
        }
        return form1_.clipboard().written() ? val(form1_.clipboard().text()) : val::undefined();
    }
    bool fieldEnabled(const std::string &name) const
    {
        for (const auto &[each, command] : EditCommands) {
            if (name == each)
                return form1_.field().enabled(command);
        }
        return false;
    }
    void fieldSelect(int anchor, int caret)
    {
        fieldCall([&] { field().select(anchor, caret); return true; });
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
    static std::string chooseLanguageFor(val preferred)
    {
        std::vector<std::string> languages;
        const int count = preferred["length"].as<int>();
        for (int i = 0; i < count; ++i)
            languages.push_back(preferred[i].as<std::string>());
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
        view().call<void>("showField");
        return taken;
    }

    FormRules<const Forms::Form> rules_;
    TForm1 form1_;
};
}  // namespace

EMSCRIPTEN_BINDINGS(page)
{
    emscripten::class_<Page>("Page")
        .constructor<val>()
        .function("forms", &Page::forms)
        .function("start", &Page::start)
        .function("focusMovedTo", &Page::focusMovedTo)
        .function("formClosed", &Page::formClosed)
        .function("formKey", &Page::formKey)
        .function("aboutPressed", &Page::aboutPressed)
        .function("click", &Page::click)
        .function("menuChosen", &Page::menuChosen)
        .function("fieldKey", &Page::fieldKey)
        .function("fieldCharacter", &Page::fieldCharacter)
        .function("fieldFocusIn", &Page::fieldFocusIn)
        .function("fieldPointerPress", &Page::fieldPointerPress)
        .function("fieldPointerMove", &Page::fieldPointerMove)
        .function("fieldPointerRelease", &Page::fieldPointerRelease)
        .function("fieldDoubleClick", &Page::fieldDoubleClick)
        .class_function("fieldPositionAt", &Page::fieldPositionAt)
        .function("fieldDrop", &Page::fieldDrop)
        .function("fieldCommand", &Page::fieldCommand)
        .function("fieldEnabled", &Page::fieldEnabled)
        .function("fieldSelect", &Page::fieldSelect)
        .function("fieldText", &Page::fieldText)
        .function("fieldAnchor", &Page::fieldAnchor)
        .function("fieldCaret", &Page::fieldCaret)
        .function("fieldSelectionStart", &Page::fieldSelectionStart)
        .function("fieldSelectionEnd", &Page::fieldSelectionEnd)
        .class_function("text", &Page::text)
        .class_function("chooseLanguage", &Page::chooseLanguageFor);
}
