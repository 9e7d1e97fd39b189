// Fuzzes the whole program through its input vocabulary, as a front end hands
// it the player's actions: keys with modifiers, typed characters, presses on
// any control or frame with any button and pointer, the field's drags,
// releases, double clicks and drops, context menus, clicks, focus changes
// with every cause, edit and menu commands, close requests, a window
// restored or the application activated, the clipboard's contents and a
// clock that moves. The view is a fake that records what it is shown and
// stands in for the window system as FakeView does. After every step:
// - the field holds three digits or blanks, as the view last showed it;
// - the attempt counter never goes down, but to 0 on a restart (the restart
//   button, shown before, gone after);
// - the hidden number is in 0-999 and its text is its decimal form;
// - nothing leaves the program but through its error box (an exception
//   escaping would end the run), and every error box says the conversion
//   error;
// - only well-formed lower-case mailto:, http: or https: addresses are opened;
// - every announcement ends with the counter as shown, and is the counter
//   alone (with an error box) or starts with the message line as shown.
// The seeds (corpus/Application) are whole games: make-application-seeds.py
// writes them.
#include "Application.h"
#include "Forms.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "MaskEditModel.h"
#include "Unit1.h"
#include "View.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
bool fieldText(const std::string &text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

bool checkedAddress(const std::string &address)
{
    const bool mail = address.rfind("mailto:", 0) == 0;
    const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    if (!mail && !web)
        return false;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || (c >= 'A' && c <= 'Z') || c == '"' || c == '\'' || c == '<' || c == '>'
            || c == '\\')
            return false;
    }
    return true;
}

class FuzzView : public View {
public:
    Application *app = nullptr;
    TimeOfDay now;
    std::string clipboard;
    bool clipboardEvents = false;
    const Forms::Form *windowFocus = nullptr;
    const Forms::Form *focusForm = nullptr;
    const Forms::Control *focusControl = nullptr;
    bool ended = false;
    // What the view shows.
    std::string message, counter, counterCaption, field = "000";
    bool restartShown = false;

    void focusWindow(const Forms::Form *form)
    {
        if (windowFocus == form)
            return;
        windowFocus = form;
        app->formFocused(form);
    }

    // A form is created with no caption: the program gives them.
    void createForm(const Forms::Form &) override {}
    void showForm(const Forms::Form &) override {}
    void hideForm(const Forms::Form &form) override
    {
        if (windowFocus == &form)
            focusWindow(nullptr);
    }
    void activateForm(const Forms::Form &form) override { focusWindow(&form); }
    void setCaption(const Forms::Control &control, const std::string &text) override
    {
        if (&control == &Forms::Form1.control("Label2"))
            message = text;
        else if (&control == &Forms::Form1.control("Label4"))
            counter = text;
        else if (&control == &Forms::Form1.control("Label3"))
            counterCaption = text;
    }
    // The counter is read with its caption.
    void setAccessibleName(const Forms::Control &control, const std::string &name) override
    {
        if (&control == &Forms::Form1.control("Label4"))
            FUZZ_REQUIRE(name == counterCaption + ' ' + counter);
    }
    void setVisible(const Forms::Control &control, bool visible) override
    {
        if (&control == &Forms::Form1.control("BitBtn2"))
            restartShown = visible;
    }
    void setDefaultButton(const Forms::Form &, const Forms::Control *) override {}
    void setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause) override
    {
        if (focusForm == &form && focusControl == control)
            return;
        focusForm = &form;
        focusControl = control;
        // A toolkit's reason for a focus it was asked to move: none of its own.
        app->controlFocused(form, control, FocusCause::Program);
    }
    void showField(const MaskEditModel &model) override
    {
        field = model.displayText();
        FUZZ_REQUIRE(fieldText(field));
        const MaskEditModel::Range selection = model.selection();
        FUZZ_REQUIRE(selection.start >= 0 && selection.start <= selection.end && selection.end <= 3);
    }
    void showMenu(const Menu &menu) override { FUZZ_REQUIRE(menu.form && !menu.items.empty()); }
    TimeOfDay utcTimeOfDay() const override { return now; }
    void playAlert(AlertType) override {}
    std::string clipboardText() const override { return clipboard; }
    void setClipboardText(const std::string &text) override
    {
        FUZZ_REQUIRE(text.size() <= 3);
        clipboard = text;
    }
    bool clipboardComesWithEvents() const override { return clipboardEvents; }
    void openAddress(const std::string &address) override { FUZZ_REQUIRE(checkedAddress(address)); }
    void showErrorBox(const Forms::Form *, const std::string &, const std::string &text) override
    {
        FUZZ_REQUIRE(text.find("is not a valid integer value") != std::string::npos);
        const Forms::Form *before = windowFocus;
        focusWindow(nullptr);
        focusWindow(before);
    }
    // The counter as shown, alone (with an error box), or after the message
    // line as shown (after a guess or a restart).
    void announce(const std::string &text) override
    {
        const std::string shownCounter = counterCaption + ' ' + counter;
        FUZZ_REQUIRE(text.size() >= shownCounter.size()
                     && text.compare(text.size() - shownCounter.size(), shownCounter.size(), shownCounter) == 0);
        FUZZ_REQUIRE(text == shownCounter || text.rfind(message + ' ', 0) == 0);
    }
    void endProgram() override { ended = true; }
};

const Forms::Form &formOf(std::uint8_t byte)
{
    return byte & 1 ? Forms::Form2 : Forms::Form1;
}

// A control of the form, or null (the form itself) for some bytes.
const Forms::Control *controlOf(const Forms::Form &form, std::uint8_t byte)
{
    const std::size_t index = byte % (form.controls.size() + 1);
    return index < form.controls.size() ? &form.controls[index] : nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzView view;
    FuzzInput input(data, size);
    auto byte = [&] { return input.byte(); };
    auto text = [&] { return input.text(); };
    // The time of day the game starts at.
    view.now = {byte() % 24, byte() % 60, byte() % 60, (byte() * 4) % 1000};
    Application app(view);
    view.app = &app;
    app.start();
    std::int32_t counter = 0;
    while (input.more() && !view.ended) {
        const std::uint8_t op = byte();
        const std::uint8_t arg = byte();
        const KeyModifiers modifiers{(arg & 1) != 0, (arg & 2) != 0, (arg & 4) != 0, (arg & 8) != 0};
        const int position = static_cast<signed char>(arg) % 6;  // also outside 0..3
        const Point point{static_cast<signed char>(byte()) * 3, static_cast<signed char>(byte()) * 3};
        const bool restartBefore = view.restartShown;
        switch (op % 24) {
        case 0:
        case 1:
        case 2: app.key(static_cast<Key>(byte() % (static_cast<int>(Key::Z) + 1)), modifiers); break;
        case 3:
        case 4: app.character(static_cast<char32_t>(byte()), modifiers); break;
        case 5: app.character(U'0' + arg % 10, {}); break;
        case 6: {
            const Forms::Form &form = formOf(arg);
            app.pointerPress(form, controlOf(form, byte()), static_cast<PointerButton>((arg >> 1) % 3), point,
                             modifiers, position, (arg & 16) ? Pointer::Touch : Pointer::Mouse);
            break;
        }
        case 7: app.framePress(formOf(arg)); break;
        case 8: app.pointerMove(Forms::Form1.control("MaskEdit1"), position, (arg & 16) != 0); break;
        case 9: app.pointerRelease(Forms::Form1.control("MaskEdit1"), static_cast<PointerButton>(arg % 3)); break;
        case 10: app.doubleClick(Forms::Form1.control("MaskEdit1"), static_cast<PointerButton>(arg % 3)); break;
        case 11: {
            const Forms::Form &form = formOf(arg);
            app.contextMenu(form, controlOf(form, byte()), point);
            break;
        }
        case 12: {
            const Forms::Form &form = formOf(arg);
            if (const Forms::Control *control = controlOf(form, byte()))
                app.click(*control);
            break;
        }
        case 13: view.focusWindow(arg % 3 == 2 ? nullptr : &formOf(arg)); break;
        case 14: {
            // The window system moves the keyboard focus, for any reason.
            const Forms::Form &form = formOf(arg);
            view.focusForm = &form;
            view.focusControl = controlOf(form, byte());
            app.controlFocused(form, view.focusControl, static_cast<FocusCause>((arg >> 1) % 5));
            break;
        }
        case 15: app.drop(position, text()); break;
        case 16: app.editCommand(EditMenu[arg % EditMenu.size()]); break;
        case 17: app.menuChosen(static_cast<MenuCommand>(arg % 7)); break;
        case 18: app.closeRequested(formOf(arg)); break;
        case 19: app.restoring(); break;
        case 20: app.applicationActivated(); break;
        case 21: view.clipboard = text(); break;
        case 22: view.clipboardEvents = (arg & 1) != 0; break;
        default: {
            // The clock moves on by up to a minute.
            const int milliseconds = (view.now.milliseconds + arg * 250) % 1000;
            const int seconds = view.now.second + (view.now.milliseconds + arg * 250) / 1000;
            view.now.milliseconds = milliseconds;
            view.now.second = seconds % 60;
            view.now.minute = (view.now.minute + seconds / 60) % 60;
            break;
        }
        }
        if (view.ended)
            break;
        const TForm1 *main = app.form1();
        FUZZ_REQUIRE(main);
        FUZZ_REQUIRE(fieldText(main->field().model().displayText()));
        const GuessGame &game = main->game();
        FUZZ_REQUIRE(game.SecretNumber >= 0 && game.SecretNumber <= 999);
        FUZZ_REQUIRE(game.SecretText.empty() || game.SecretText == std::to_string(game.SecretNumber));
        const bool restarted = restartBefore && !view.restartShown;
        FUZZ_REQUIRE(game.AttemptCount >= counter || (game.AttemptCount == 0 && restarted));
        FUZZ_REQUIRE(view.counter == std::to_string(game.AttemptCount));
        counter = game.AttemptCount;
    }
    return 0;
}
