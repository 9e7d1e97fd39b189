// The program as every front end runs it, over a recording fake view: the
// start-up, guesses, errors, the hit and restart, the About form, the menus,
// the focus and the forms' activation, a restore, and what a screen reader is
// told. Each row is a sequence of input events; the expectation is the
// view's calls they made, of the kinds the row looks at, in order.
//
// Events, separated by blanks:
//   key:NAME            a key; NAME may carry modifiers: S- Shift, C- Ctrl, A- Alt, M- Meta
//                       (Enter Tab Esc Space Left Right Home End Bksp Del Ins F10 Menu A C V X Z F1 Digit)
//   type:TEXT           the characters typed
//   click:CONTROL       a button or link clicked (TForm2.Label2 for the About form's)
//   press:TARGET:BUTTON[:POS]  a pointer button (left, right, middle) pressed at 20,30 on TARGET
//                       (TForm1 or TForm2 for the ground, else a control); POS: the field's position
//   tap:TARGET[:POS]    a finger's tap there
//   context:TARGET      the pointer's context-menu gesture on TARGET, at 20,30
//   window:FORM         the window system's focus to a form (- for another window)
//   menu:COMMAND        a menu item chosen (N1, Undo, Cut, Copy, Paste, Delete, SelectAll)
//   drop:POS:TEXT       text dropped on the field
//   edit:COMMAND        an edit command from outside the field's keys
//   select:ANCHOR:CARET a selection asked from outside (another program, a screen reader)
//   settext:TEXT        a text given to the field from outside
//   clip:TEXT           the clipboard's text
//   clock:MS            the time of day, milliseconds since UTC midnight
//   close:FORM          a form's close box
//   restore             the program comes back from its taskbar entry
//   frame:FORM          a press on a form's caption bar
//   toolkit:TARGET:CAUSE  the toolkit gives TARGET the keyboard focus by itself
//                       (CAUSE: mouse, window)
#include "Application.h"
#include "Check.h"
#include "EventHandler.h"
#include "EventText.h"
#include "FakeView.h"
#include "Messages.h"
#include "NumberSource.h"
#include "Unit1.h"
#include "Unit2.h"
#include "View.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace EventText;
using Calls = std::vector<std::string>;

// Seeds 37230123: the first draw hides 999, a restart then hides 366.
constexpr int SeedTime = ((10 * 60 + 20) * 60 + 30) * 1000 + 123;

TimeOfDay timeOfDay(int milliseconds)
{
    return {milliseconds / 3'600'000, milliseconds / 60'000 % 60, milliseconds / 1000 % 60, milliseconds % 1000};
}

const Forms::Control *controlNamed(const std::string &target, const Forms::Form **form)
{
    const std::vector<std::string> parts = words(target, '.');
    *form = !parts.empty() && parts[0] == "TForm2" ? &Forms::Form2 : &Forms::Form1;
    if (parts.size() == 1 && (parts[0] == "TForm1" || parts[0] == "TForm2"))
        return nullptr;
    return &(*form)->control(parts.back().c_str());
}

struct KeyName {
    const char *name;
    Key key;
};
constexpr KeyName Keys[] = {
    {"Enter", Key::Enter}, {"Tab", Key::Tab},       {"Esc", Key::Escape},  {"Space", Key::Space},
    {"Left", Key::Left},   {"Right", Key::Right},   {"Home", Key::Home},   {"End", Key::End},
    {"Bksp", Key::Backspace}, {"Del", Key::Delete}, {"Ins", Key::Insert},  {"F10", Key::F10},
    {"Menu", Key::Menu},   {"A", Key::A},           {"C", Key::C},         {"V", Key::V},
    {"X", Key::X},         {"Z", Key::Z},           {"F1", Key::Other},    {"F4", Key::Other},
    {"Digit", Key::Other},  // a digit's key, before the digit it types
};

constexpr MenuCommand MenuCommands[] = {MenuCommand::N1,   MenuCommand::Undo,   MenuCommand::Cut,
                                        MenuCommand::Copy, MenuCommand::Paste, MenuCommand::Delete,
                                        MenuCommand::SelectAll};

const MenuCommand *menuCommand(const std::string &name)
{
    for (const MenuCommand &command : MenuCommands) {
        if (name == FakeView::commandName(command))
            return &command;
    }
    FAIL_CHECK("no menu command ", name);
    return nullptr;
}

EditCommand editCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Undo: return EditCommand::Undo;
    case MenuCommand::Cut: return EditCommand::Cut;
    case MenuCommand::Copy: return EditCommand::Copy;
    case MenuCommand::Paste: return EditCommand::Paste;
    case MenuCommand::Delete: return EditCommand::Delete;
    default: return EditCommand::SelectAll;
    }
}

// The program started over the fake view, as a front end starts it.
struct Program {
    FakeView view;
    NumberSource numbers;
    Application app{view, numbers};
    std::vector<KeyResult> keyResults;
    std::vector<bool> contextResults;  // whether the toolkit shows no menu of its own

    Program()
    {
        view.app = &app;
        view.now = timeOfDay(SeedTime);
        app.start();
    }
    TForm1 &main() { return *app.form1(); }
    TForm2 &about() { return *app.form2(); }
    std::string caption(const char *name) { return main().caption(main().control(name)); }

    void run(const std::string &events)
    {
        for (const std::string &event : words(events)) {
            const std::string kind = part(event, 0);
            const std::string rest = from(event, 1);
            if (kind == "key") {
                KeyModifiers modifiers;
                std::string name = rest;
                while (name.size() > 2 && name[1] == '-') {
                    modifiers.shift |= name[0] == 'S';
                    modifiers.ctrl |= name[0] == 'C';
                    modifiers.alt |= name[0] == 'A';
                    modifiers.meta |= name[0] == 'M';
                    name = name.substr(2);
                }
                const auto found = std::find_if(std::begin(Keys), std::end(Keys),
                                                [&](const KeyName &each) { return name == each.name; });
                if (found == std::end(Keys)) {
                    FAIL_CHECK("unknown key in ", event);
                    continue;
                }
                keyResults.push_back(app.key(found->key, modifiers));
            } else if (kind == "type") {
                for (const char32_t c : characters(rest))
                    app.character(c);
            } else if (kind == "click") {
                const Forms::Form *form = nullptr;
                app.click(*controlNamed(rest, &form));
            } else if (kind == "press") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(part(event, 1), &form);
                const std::string button = part(event, 2);
                app.pointerPress(*form, on,
                                 button == "right"    ? PointerButton::Right
                                 : button == "middle" ? PointerButton::Middle
                                                      : PointerButton::Left,
                                 {20, 30}, {}, number(part(event, 3)));
            } else if (kind == "tap") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(part(event, 1), &form);
                app.pointerPress(*form, on, PointerButton::Left, {20, 30}, {}, number(part(event, 2)),
                                 Pointer::Touch);
            } else if (kind == "context") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(rest, &form);
                contextResults.push_back(app.contextMenu(*form, on, {20, 30}));
            } else if (kind == "window") {
                view.focusWindow(rest == "-" ? nullptr : rest == "TForm2" ? &Forms::Form2 : &Forms::Form1);
            } else if (kind == "menu") {
                if (const MenuCommand *command = menuCommand(rest))
                    app.menuChosen(*command);
            } else if (kind == "drop") {
                app.drop(number(part(event, 1)), from(event, 2));
            } else if (kind == "edit") {
                if (const MenuCommand *command = menuCommand(rest))
                    app.editCommand(editCommand(*command));
            } else if (kind == "select") {
                app.selectInField(number(part(event, 1)), number(part(event, 2)));
            } else if (kind == "settext") {
                app.setFieldText(rest);
            } else if (kind == "clip") {
                view.clipboard = rest;
            } else if (kind == "clock") {
                view.now = timeOfDay(number(rest));
            } else if (kind == "close") {
                app.closeRequested(rest == "TForm2" ? Forms::Form2 : Forms::Form1);
            } else if (kind == "restore") {
                app.restoring();
            } else if (kind == "toolkit") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(part(event, 1), &form);
                view.toolkitFocus(*form, on,
                                  part(event, 2) == "mouse" ? FocusCause::Mouse : FocusCause::WindowActivated);
            } else if (kind == "frame") {
                app.framePress(rest == "TForm2" ? Forms::Form2 : Forms::Form1);
            } else if (kind == "keyup") {
                app.clipboardKeyReleased();
            } else {
                FAIL_CHECK("unknown event ", event);
            }
        }
    }

    // The log's lines of the given kinds (their first words), from `from` on.
    Calls calls(const Calls &kinds, std::size_t from = 0) const
    {
        Calls kept;
        for (std::size_t i = from; i < view.log.size(); ++i) {
            const std::string &line = view.log[i];
            if (std::find(kinds.begin(), kinds.end(), line.substr(0, line.find(' '))) != kinds.end())
                kept.push_back(line);
        }
        return kept;
    }
};
}  // namespace

// The main form is created, its counter reset, its controls given their
// first captions (the counter's «0», never its designed placeholder; the
// hidden label none), shown and activated, and the first number drawn, before
// the About form exists; nothing tells the view the hidden number.
TEST_CASE("start-up")
{
    Program p;
    CHECK(p.calls({"create", "caption", "show", "activate", "focus", "field", "default", "announce"})
          == Calls{"create TForm1",
                   "caption Label4 0",
                   "caption Label3 Попытка :",
                   "caption Label2 Компьютер загадал число, угадайте какое!",
                   "caption BitBtn1 OK",
                   "caption BitBtn2 Заново",
                   "caption BitBtn3 Выход",
                   "show TForm1",
                   "activate TForm1",
                   "focus TForm1.MaskEdit1 window",
                   "default BitBtn1",
                   "field 000 0-3",
                   "create TForm2",
                   "caption Label1 Автор  : Бортомир",
                   "caption Label2  Bortomir@Nordelsk.example",
                   "caption Label3  Http://www.Bortomir.example/ ",
                   "caption Label4 г.Нордельск",
                   "caption Label5 2003 г.",
                   "caption Label6 E-mail :",
                   "caption Label7 Home Page :"});
    CHECK(p.main().game().SecretNumber == 999);
    CHECK(p.main().caption(p.main().Label1) == "999");  // kept by the form, not shown
    CHECK(p.app.activeForm() == &p.main());
    // The About form is made at start-up, hidden.
    CHECK(p.app.form2() != nullptr);
    if (p.app.form2())
        CHECK_FALSE(p.app.form2()->Visible());
}

// A window system that activates the main form only once it has put it on the
// screen: the game is ready at once all the same (the first number drawn, the
// keys taken), and the activation that comes later draws no second number.
TEST_CASE("start-up before the window system's activation")
{
    FakeView view;
    view.activatesLater = true;
    view.now = timeOfDay(SeedTime);
    NumberSource numbers;
    Application app(view, numbers);
    view.app = &app;
    app.start();
    CHECK(app.form1()->game().SecretNumber == 999);
    CHECK(app.activeForm() == app.form1());
    CHECK(view.focusControl == &Forms::Form1.control("MaskEdit1"));
    view.now = timeOfDay(0);
    view.activatesLater = false;
    view.focusWindow(&Forms::Form1);
    CHECK(app.form1()->game().SecretNumber == 999);
    CHECK(app.character(U'5', {}));  // the field takes the first key
}

// What a screen reader calls the controls: the field and the portrait by
// their own names, the counter by its caption with it (from the first name it
// gets: never with its designed placeholder), also as it counts and as the
// restart resets it; no other control gets a name.
TEST_CASE("screen-reader names")
{
    Program p;
    const auto counter = [&p] {
        const auto found = p.view.names.find("TForm1.Label4");
        return found == p.view.names.end() ? std::string("(none)") : found->second;
    };
    CHECK(p.view.names == std::map<std::string, std::string>{{"TForm1.Label4", "Попытка : 0"},
                                                              {"TForm1.MaskEdit1", "Ваше число"},
                                                              {"TForm2.Image1", "Портрет автора"}});
    CHECK(p.view.namesGiven == std::vector<std::string>{"TForm1.Label4 Попытка : 0", "TForm1.MaskEdit1 Ваше число",
                                                        "TForm2.Image1 Портрет автора"});
    p.run("type:999 key:Enter");
    CHECK(counter() == "Попытка : 1");
    p.run("key:Enter");
    CHECK(counter() == "Попытка : 2");
    p.run("click:BitBtn2");
    CHECK(counter() == "Попытка : 0");
    CHECK(p.view.names.size() == 3);
}

TEST_CASE("sequences")
{
    const std::string lower = Messages::Lower, higher = Messages::Higher, hit = Messages::Hit,
                      prompt = Messages::Prompt;
    struct Row {
        std::string name;
        std::string events;
        Calls kinds, calls;
    };
    const Row rows[] = {
        // Guesses: the counter, the message, the sound, the announcement, and
        // the focus put back into the field.
        {"a lower guess", "type:5 key:Enter", {"caption", "beep", "announce", "focus"},
         {"caption Label4 1", "caption Label2 " + lower, "beep 50", "focus TForm1.MaskEdit1 program",
          "announce " + lower + " Попытка : 1"}},
        {"the hit shows the number, then the restart button", "type:999 key:Enter",
         {"caption", "show", "beep", "announce"},
         {"caption Label4 1", "caption Label2 " + hit, "caption Label1 999", "show Label1", "beep 1", "show BitBtn2",
          "announce " + hit + " 999 Попытка : 1"}},
        {"the guess button pressed by Space", "key:Tab key:Space", {"caption", "focus"},
         {"focus TForm1.BitBtn1 keyboard", "caption Label4 1", "caption Label2 " + lower,
          "focus TForm1.MaskEdit1 program"}},
        {"Enter with Shift, Ctrl, Alt or Meta guesses nothing", "key:S-Enter key:C-Enter key:A-Enter key:M-Enter",
         {"caption"}, {}},
        // Errors: the counter first, then the error box; the screen reader
        // hears the count.
        {"an empty field", "key:Del key:Enter", {"caption", "announce", "box", "focus"},
         {"caption Label4 1", "announce Попытка : 1", "box Угадай число: '' is not a valid integer value.",
          "focus TForm1.MaskEdit1 window"}},
        {"a blank between two digits", "type:1 key:Right type:2 key:Enter", {"box"},
         {"box Угадай число: '1 2' is not a valid integer value."}},
        // The restart: the next number of the sequence, the hidden number's
        // caption leaves the view when it hides, the focus goes to the field,
        // all selected, and the fresh game is announced.
        {"restart", "type:999 key:Enter press:TForm1.BitBtn2:left click:BitBtn2",
         {"caption", "hide", "focus", "field", "announce"},
         {"field 9   1-2", "field 99  2-3", "field 999 3-3", "caption Label4 1", "caption Label2 " + hit,
          "caption Label1 999", "focus TForm1.MaskEdit1 program", "announce " + hit + " 999 Попытка : 1",
          "focus TForm1.BitBtn2 mouse", "caption BitBtn1 OK", "caption Label2 " + prompt, "caption Label1 366",
          "hide Label1", "caption Label1 ", "field 000 0-1", "caption Label4 0", "focus TForm1.BitBtn3 program",
          "hide BitBtn2", "focus TForm1.MaskEdit1 program", "field 000 0-3", "announce " + prompt + " Попытка : 0"}},
        // The restart button had the focus: hidden, it hands the focus on to
        // the next control in Tab order, then the restart gives it to the field.
        {"the focused restart button hides", "type:999 key:Enter key:Tab key:Tab key:Space", {"focus"},
         {"focus TForm1.MaskEdit1 program", "focus TForm1.BitBtn1 keyboard", "focus TForm1.BitBtn2 keyboard",
          "focus TForm1.BitBtn3 program", "focus TForm1.MaskEdit1 program"}},
        // Tab order: the restart button only while it shows.
        {"Tab skips the hidden restart button", "key:Tab key:Tab key:Tab key:S-Tab", {"focus"},
         {"focus TForm1.BitBtn1 keyboard", "focus TForm1.BitBtn3 keyboard", "focus TForm1.MaskEdit1 keyboard",
          "focus TForm1.BitBtn3 keyboard"}},
        {"Tab reaches the shown restart button", "type:999 key:Enter key:Tab key:Tab key:Tab", {"focus"},
         {"focus TForm1.MaskEdit1 program", "focus TForm1.BitBtn1 keyboard", "focus TForm1.BitBtn2 keyboard",
          "focus TForm1.BitBtn3 keyboard"}},
        {"Ctrl+Tab moves nothing", "key:C-Tab", {"focus"}, {}},
        // The default button's frame: on the focused button, else on the guess button.
        {"the default frame follows the focused button", "key:Tab key:Tab key:Tab", {"default"},
         {"default BitBtn1", "default BitBtn3", "default BitBtn1"}},
        // The menus: the author menu anywhere on the main form but in the
        // field, where the field's edit menu opens; from the keyboard under the
        // focused control. A right press itself opens none.
        {"a context click on the ground", "context:TForm1", {"menu"}, {"menu TForm1 at 20,30: N1(Автор программы)"}},
        {"on a label", "context:TForm1.Label2", {"menu"}, {"menu TForm1 at 20,30: N1(Автор программы)"}},
        {"on a button", "context:TForm1.BitBtn3", {"menu"}, {"menu TForm1 at 20,30: N1(Автор программы)"}},
        {"in the field: its edit menu", "press:TForm1.MaskEdit1:right context:TForm1.MaskEdit1", {"menu"},
         {"menu TForm1 at 20,30: Undo- | Cut Copy Paste- Delete | SelectAll"}},
        {"a right press opens nothing by itself",
         "press:TForm1:right press:TForm1.BitBtn1:right press:TForm1.MaskEdit1:right", {"menu"}, {}},
        {"the menu key in the field", "type:123 clip:5 key:Menu", {"menu"},
         {"menu TForm1 below MaskEdit1: Undo | Cut- Copy- Paste Delete- | SelectAll"}},
        {"Shift+F10 on a button", "key:Tab key:S-F10", {"menu"}, {"menu TForm1 below BitBtn1: N1(Автор программы)"}},
        {"F10 alone opens nothing", "key:Tab key:F10", {"menu"}, {}},
        {"the About form offers no menu", "menu:N1 context:TForm2.Label1 key:Menu", {"menu"}, {}},
        {"the edit menu's Paste", "clip:42 menu:Paste", {"field"}, {"field 42  2-3"}},
        // Edit commands from outside the field's keys (a browser's own edit
        // menu and clipboard events, another program's edit messages), and
        // what another program or a screen reader asks of the field.
        {"edit commands from outside", "type:5 edit:Undo edit:Delete clip:7 edit:Paste edit:SelectAll edit:Cut",
         {"field"},
         {"field 5   1-2", "field 000 0-3", "field     0-1", "field 7   1-2", "field 7   0-3", "field     0-1"}},
        {"a selection and a text from outside", "select:2:0 settext:42 select:1:1", {"field"},
         {"field 000 0-2", "field 42  0-1", "field 42  1-2"}},
        {"no edit command after the end", "click:BitBtn3 edit:Delete clip:7 edit:Paste", {"field"}, {}},
        // The About form.
        {"the author menu opens the About form; it keeps the focus itself", "menu:N1",
         {"show", "activate", "focus", "caption"}, {"show TForm2", "activate TForm2", "focus TForm2.- window"}},
        {"Esc closes it; the main form is active again, its field focused", "menu:N1 clock:0 key:Esc",
         {"caption", "hide", "activate", "focus"},
         {"activate TForm2", "focus TForm2.- window", "hide TForm2", "activate TForm1",
          "focus TForm1.MaskEdit1 window"}},
        {"a press on its ground closes it, with any button", "menu:N1 press:TForm2:middle", {"hide"}, {"hide TForm2"}},
        {"presses on its controls leave it open",
         "menu:N1 press:TForm2.Label1:left press:TForm2.Image1:right press:TForm2.Bevel1:left "
         "press:TForm2.Label2:right press:TForm2.Label5:middle",
         {"hide"}, {}},
        {"keys other than Esc do nothing", "menu:N1 key:Enter key:Space key:A key:F1", {"hide", "open"}, {}},
        {"its links open the addresses", "menu:N1 click:TForm2.Label2 click:TForm2.Label3", {"open", "hide"},
         {"open mailto:bortomir@nordelsk.example", "open http://www.bortomir.example/"}},
        {"Tab reaches the links, Enter opens the focused one",
         "menu:N1 key:Tab key:Tab key:Enter key:Tab key:Tab key:Enter", {"focus", "open"},
         {"focus TForm2.- window", "focus TForm2.Label2 keyboard", "focus TForm2.Label3 keyboard",
          "open http://www.bortomir.example/", "focus TForm2.- keyboard", "focus TForm2.Label2 keyboard",
          "open mailto:bortomir@nordelsk.example"}},
        {"Ctrl or Alt with Tab or Enter on a link: nothing",
         "menu:N1 key:Tab key:C-Enter key:A-Enter key:C-Tab key:A-Tab", {"focus", "open"}, {"focus TForm2.- window", "focus TForm2.Label2 keyboard"}},
        {"its close box hides it", "menu:N1 close:TForm2", {"hide", "activate", "end"},
         {"activate TForm2", "hide TForm2", "activate TForm1"}},
        {"the author menu again brings it to the front, no second copy", "menu:N1 window:TForm1 menu:N1",
         {"show", "activate"}, {"show TForm2", "activate TForm2", "activate TForm2"}},
        // The end: the exit button, Enter on it, the close box.
        {"the exit button ends the program", "click:BitBtn3", {"hide", "end"}, {"hide TForm1", "end"}},
        {"Enter on the exit button", "key:Tab key:Tab key:Enter", {"end"}, {"end"}},
        {"the main form's close box with the About form open", "menu:N1 close:TForm1", {"hide", "end"},
         {"hide TForm1", "end"}},
        {"nothing after the end", "click:BitBtn3 type:5 key:Enter click:BitBtn1", {"caption", "end"}, {"end"}},
        // A drop takes no focus; a click then gives the field the focus by the
        // mouse, and Esc brings back the text it had at the click.
        {"a drop moves no focus", "key:Tab drop:0:42", {"focus", "field"},
         {"focus TForm1.BitBtn1 keyboard", "field 420 2-3"}},
        // A phone player's tap in the middle of the field (or past its text)
        // that brings the focus leaves the field ready for the digits.
        {"a tap on the field from a button selects it all", "key:Tab tap:TForm1.MaskEdit1:3 type:527",
         {"focus", "field"},
         {"focus TForm1.BitBtn1 keyboard", "focus TForm1.MaskEdit1 touch", "field 000 0-3", "field 000 0-3",
          "field 5   1-2", "field 52  2-3", "field 527 3-3"}},
        {"a tap in the focused field past its text selects it all", "type:12 tap:TForm1.MaskEdit1:3 type:527",
         {"field"},
         {"field 1   1-2", "field 12  2-3", "field 12  0-3", "field 5   1-2", "field 52  2-3", "field 527 3-3"}},
        {"clicked into from a button, Esc restores the text at the click",
         "type:12 key:Tab press:TForm1.MaskEdit1:left:0 type:9 key:Esc", {"focus", "field"},
         {"field 1   1-2", "field 12  2-3", "focus TForm1.BitBtn1 keyboard", "focus TForm1.MaskEdit1 mouse",
          "field 12  2-3", "field 12  0-1", "field 92  1-2", "field 12  0-3"}},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Program p;
        const std::size_t start = p.view.log.size();
        p.run(row.events);
        CHECK(p.calls(row.kinds, start) == row.calls);
    }
}

// The forms' activation: a number is drawn when the main form becomes
// active from the About form, and only then.
TEST_CASE("activation draws")
{
    Program p;
    p.run("type:999 key:Enter menu:N1 clock:0");
    CHECK(p.caption("Label1") == "999");  // opening the About form draws nothing
    p.run("key:Esc");
    CHECK(p.caption("Label1") == "0");     // coming back draws, and shows at once
    CHECK(p.caption("Label2") == Messages::Hit);
    CHECK(p.caption("Label4") == "1");
    CHECK(p.main().isShown(p.main().BitBtn2));

    p.run("clock:" + std::to_string(SeedTime) + " menu:N1 window:TForm1");  // a click on the main form
    CHECK(p.caption("Label1") == "999");
    CHECK(p.about().Visible());

    p.run("clock:0 window:- window:TForm1");  // another program, an error box: no activation
    CHECK(p.caption("Label1") == "999");
    p.run("key:Del key:Enter");  // the error box
    CHECK(p.caption("Label1") == "999");
}

// Back from the taskbar entry, the window system's focus passes over the
// forms: the main form's activation waits for the player's first key or
// press, and runs only if the player is in the main form then.
TEST_CASE("a restore waits for the player")
{
    struct Row {
        std::string name;
        std::string events, number;
    };
    const Row rows[] = {
        {"focus passes over the main form back to About", "restore window:TForm1 window:TForm2", "999"},
        {"the player then presses a key in About", "restore window:TForm1 window:TForm2 key:F1", "999"},
        {"the main form has the focus: no draw until the player acts", "restore window:TForm1", "999"},
        {"the player's key in the main form draws", "restore window:TForm1 key:F1", "0"},
        {"the player's press on its caption draws", "restore window:TForm1 frame:TForm1", "0"},
        {"without a restore the focus draws at once", "window:TForm1", "0"},
        {"the player's press in the main form draws", "restore window:TForm1 press:TForm1:left", "0"},
        {"once the player has acted, coming back from About draws at once",
         "restore window:TForm1 key:F1 clock:" + std::to_string(SeedTime) + " menu:N1 key:Esc", "999"},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Program p;
        p.run("type:999 key:Enter menu:N1 clock:0");
        CHECK(p.app.activeForm() == &p.about());
        p.run(row.events);
        CHECK(p.caption("Label1") == row.number);
    }
}

// Closed, the About form is hidden, and the menu shows it again.
TEST_CASE("the About form closed and opened again")
{
    Program p;
    p.run("menu:N1 key:Esc");
    CHECK_FALSE(p.about().Visible());
    const std::size_t before = p.view.log.size();
    p.run("menu:N1");
    CHECK(p.about().Visible());
    CHECK(p.calls({"show"}, before) == Calls{"show TForm2"});
}

// The program's taskbar entry pressed while another program is active: the
// form that was active last comes back; after the end, nothing does.
TEST_CASE("the taskbar entry")
{
    struct Row {
        std::string name, events;
        Calls calls;
    };
    const Row rows[] = {
        {"the main form", "window:-", {"activate TForm1"}},
        {"the About form, active last", "menu:N1 window:-", {"activate TForm2"}},
        {"the About form closed: the main form", "menu:N1 key:Esc window:-", {"activate TForm1"}},
        {"after the end", "click:BitBtn3", {}},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Program p;
        p.run(row.events);
        const std::size_t before = p.view.log.size();
        p.app.applicationActivated();
        CHECK(p.calls({"activate"}, before) == row.calls);
    }
}

// Whether the field's edit commands can run now, as another program asks
// (Windows' EM_CANUNDO): Undo once the text differs from the one it had.
TEST_CASE("edit commands offered to other programs")
{
    Program p;
    CHECK_FALSE(p.app.fieldCommandEnabled(EditCommand::Undo));
    p.run("type:5");
    CHECK(p.app.fieldCommandEnabled(EditCommand::Undo));
    p.run("key:Esc");
    CHECK_FALSE(p.app.fieldCommandEnabled(EditCommand::Undo));
}

// Where the focus goes when a form becomes active again: to the control
// that had it, if it still shows.
TEST_CASE("the focus on reactivation")
{
    Program p;
    p.run("key:Tab key:Tab menu:N1");
    const std::size_t before = p.view.log.size();
    p.run("key:Esc");
    CHECK(p.calls({"focus"}, before) == Calls{"focus TForm1.BitBtn3 window"});

    p.run("type:999");  // no text: the focus is on a button
    CHECK(p.main().game().AttemptCount == 0);
    p.run("key:S-Tab key:S-Tab type:999 key:Enter key:Tab key:Tab menu:N1 click:BitBtn2");
    // The restart button that had the focus is gone by the return.
    const std::size_t back = p.view.log.size();
    p.run("window:TForm1");
    CHECK(p.calls({"focus"}, back) == Calls{"focus TForm1.MaskEdit1 window"});
}

// A toolkit may put the focus on the main form's own window: on a press
// on its ground, as a menu over it closes, as it becomes active again.
// The form's active control keeps the focus, and the keys reach it.
TEST_CASE("the active control keeps the focus")
{
    struct Row {
        std::string name;
        std::string events, focused, field;
    };
    const Row rows[] = {
        {"a press on the ground", "toolkit:TForm1:mouse press:TForm1:left type:5", "MaskEdit1", "5  "},
        {"the press told before the focus", "press:TForm1:middle toolkit:TForm1:mouse type:42", "MaskEdit1", "42 "},
        {"a right press, its menu closed with Esc",
         "toolkit:TForm1:mouse press:TForm1:right context:TForm1 toolkit:TForm1:window type:7", "MaskEdit1", "7  "},
        {"from a button, a press on the ground", "key:Tab toolkit:TForm1:mouse type:9", "BitBtn1", "000"},
        {"the About form opened from the menu and closed",
         "toolkit:TForm1:mouse context:TForm1 menu:N1 key:Esc toolkit:TForm1:window type:123", "MaskEdit1", "123"},
        {"About closed by a press, the main form's window focused",
         "toolkit:TForm1:mouse menu:N1 press:TForm2:left window:TForm1 toolkit:TForm1:window type:8", "MaskEdit1",
         "8  "},
        {"the main form pressed on its ground while About is open",
         "menu:N1 toolkit:TForm1:mouse window:TForm1 press:TForm1:left type:6", "MaskEdit1", "6  "},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Program p;
        p.run(row.events);
        CHECK(p.app.activeForm() == &p.main());
        CHECK(FakeView::name(p.main().focused()) == row.focused);
        CHECK(p.view.focusForm == &Forms::Form1);
        CHECK(FakeView::name(p.view.focusControl) == row.focused);
        CHECK(p.main().field().model().displayText() == row.field);
    }
}

// Back from the taskbar entry, the main form's active control has the
// focus again before the player's first key, which both activates the
// form and reaches the field; the toolkit's focus was nowhere meanwhile.
TEST_CASE("a restore gives the field its focus")
{
    Program p;
    p.run("type:999 key:Enter menu:N1 clock:0 key:Esc");  // the main form active, 0 hidden
    p.view.focusForm = nullptr;                            // minimized: nothing has the focus
    p.view.focusControl = nullptr;
    p.run("window:- restore window:TForm1");
    CHECK(p.view.focusForm == &Forms::Form1);
    CHECK(FakeView::name(p.view.focusControl) == "MaskEdit1");
    p.run("key:C-A type:5");
    CHECK(p.main().field().model().displayText() == "5  ");

    // With About active before the minimize: no draw until the player's key.
    p.run("clock:" + std::to_string(SeedTime) + " menu:N1");
    p.view.focusForm = nullptr;
    p.view.focusControl = nullptr;
    p.run("window:- restore window:TForm1");
    CHECK(FakeView::name(p.view.focusControl) == "MaskEdit1");
    CHECK(p.caption("Label1") == "0");
    p.run("key:Digit type:7");
    CHECK(p.caption("Label1") == "999");
    CHECK(p.main().field().model().displayText() == "57 ");
}

// A toolkit that gives a newly active window's first control the focus
// by itself is overruled: the About form keeps the focus itself at first.
TEST_CASE("the forms rule over the toolkit's first focus")
{
    Program p;
    p.view.toolkitFocusesFirstControl = true;
    p.run("menu:N1");
    CHECK(p.view.focusForm == &Forms::Form2);
    CHECK(p.view.focusControl == nullptr);
    CHECK(p.about().focused() == nullptr);
    p.run("key:Tab");
    CHECK(FakeView::name(p.view.focusControl) == "Label2");
}

// Every key reaches the program; what it does not take is the toolkit's.
TEST_CASE("keys taken or passed")
{
    const KeyResult passed = KeyResult::Passed, taken = KeyResult::Taken, clipboard = KeyResult::ClipboardEvent;
    struct Row {
        std::string name;
        std::string events;
        bool clipboardEvents;
        std::vector<KeyResult> results;
    };
    const Row rows[] = {
        {"field keys", "key:Left key:Esc key:Bksp key:C-A", false, {taken, taken, taken, taken}},
        {"a letter types through the character", "key:A key:F1 key:A-F4", false, {passed, passed, passed}},
        {"Esc on a button is the form's, which has no cancel button", "key:Tab key:Esc", false, {taken, passed}},
        {"clipboard keys run here", "key:C-C key:S-Ins key:M-V", false, {taken, taken, taken}},
        {"clipboard keys left to the toolkit's events", "key:C-C key:C-X key:M-V key:S-Del key:C-A", true,
         {clipboard, clipboard, clipboard, clipboard, taken}},
        {"About: Esc taken, others passed", "menu:N1 key:A-F4 key:Esc", false, {passed, taken}},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Program p;
        p.view.clipboardEvents = row.clipboardEvents;
        p.run(row.events);
        CHECK(p.keyResults == row.results);
    }
}

// A toolkit with menus of its own for a text field and a link (a browser's)
// keeps the pointer's menu gesture there; everywhere else, and from the
// keyboard, the menus are the program's. Where the clipboard comes with the
// toolkit's events, the edit menu's clipboard commands go through them, and
// Paste is offered whatever the clipboard holds.
TEST_CASE("the toolkit's own menus and clipboard")
{
    struct Row {
        std::string name;
        std::string events;
        bool browser;  // menus of its own, and the clipboard through its events
        Calls calls;
        std::vector<bool> contextResults;
    };
    const Row rows[] = {
        {"desktop: the pointer's menu in the field is the program's", "context:TForm1.MaskEdit1", false,
         {"menu TForm1 at 20,30: Undo- | Cut Copy Paste- Delete | SelectAll"}, {true}},
        {"browser: the pointer's menu in the field is the browser's", "context:TForm1.MaskEdit1", true, {}, {false}},
        {"browser: on a link too, not on a label", "menu:N1 context:TForm2.Label2 context:TForm2.Label1", true, {},
         {false, true}},
        {"browser: the author menu is the program's", "context:TForm1.Label2", true,
         {"menu TForm1 at 20,30: N1(Автор программы)"}, {true}},
        {"browser: the keyboard's menu in the field is the program's, with Paste", "type:12 key:S-F10", true,
         {"menu TForm1 below MaskEdit1: Undo | Cut Copy Paste Delete | SelectAll"}, {}},
        {"browser: its clipboard commands go through the toolkit", "menu:Copy menu:Cut menu:Paste menu:Delete", true,
         {"run copy", "run cut", "run paste"}, {}},
        {"desktop: the menu's clipboard commands run here", "menu:Copy clip:45 menu:Paste", false,
         {"clipboard 000"}, {}},
        // A browser that sends no clipboard event for a clipboard key (WebKit
        // binds no cut to Shift+Delete): the key's command runs once it is up.
        {"browser: a clipboard key with no event runs at its release", "key:S-Del keyup key:S-Ins keyup key:C-Ins keyup",
         true, {"run cut", "run paste", "run copy"}, {}},
        {"browser: ... once, the next release runs nothing", "key:C-X keyup keyup", true, {"run cut"}, {}},
        {"browser: nothing more when the browser's event came", "key:C-X edit:Cut keyup key:C-V edit:Paste keyup",
         true, {"clipboard 000"}, {}},
        {"browser: nothing for another key, nor after one", "key:Left keyup key:C-C key:Right keyup", true, {}, {}},
        {"desktop: clipboard keys run at once, their release runs nothing", "key:S-Del keyup", false, {"clipboard 000"},
         {}},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Program p;
        p.view.platformMenus = p.view.clipboardEvents = row.browser;
        const std::size_t from = p.view.log.size();
        p.run(row.events);
        CHECK(p.calls({"menu", "run", "clipboard"}, from) == row.calls);
        CHECK(p.contextResults == row.contextResults);
    }
}

// Only addresses the desktop may open reach the view.
TEST_CASE("only checked addresses are opened")
{
    Program p;
    p.app.openAddress("javascript:alert(1)");
    p.app.openAddress("file:///etc/passwd");
    p.app.openAddress("mailto:a@b.example?attach=/etc/passwd");
    p.app.openAddress("http://host.example/");
    CHECK(p.calls({"open"}) == Calls{"open http://host.example/"});
}

#if defined(__cpp_exceptions)
// An exception that leaves a handler is shown and the program goes on.
TEST_CASE("a handler's exceptions reach the error box")
{
    Program p;
    CHECK_FALSE(p.app.handle([] { throw std::runtime_error("Broken"); }));
    CHECK_FALSE(p.app.handle([] { throw 42; }));
    CHECK(p.app.handle([] {}));
    CHECK(p.calls({"box"}) == Calls{"box Угадай число: Broken.", "box Угадай число: Unknown exception."});
}
#else
// A failure a handler raises is shown once it has returned, and the program goes on.
TEST_CASE("a handler's failures reach the error box")
{
    Program p;
    CHECK_FALSE(p.app.handle([] { raiseFailure("Broken"); }));
    CHECK(p.app.handle([] {}));
    CHECK(p.calls({"box"}) == Calls{"box Угадай число: Broken."});
}
#endif

// The forms' kinds and the guess button's look are the description's.
TEST_CASE("the forms describe their looks")
{
    CHECK(Forms::Form1.border == Forms::Border::Dialog);
    CHECK(Forms::Form2.border == Forms::Border::ToolWindow);
    CHECK(Forms::Form1.control("BitBtn1").look == Forms::ButtonLook::Win31);
    CHECK(Forms::Form1.control("BitBtn2").look == Forms::ButtonLook::Automatic);
    CHECK(std::string(Forms::Form1.control("Label4").labelledBy) == "Label3");
    CHECK(std::string(Forms::Form1.control("MaskEdit1").accessibleName) == "Ваше число");
    CHECK(std::string(Forms::Form2.control("Image1").accessibleName) == "Портрет автора");
}
