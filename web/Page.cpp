// The game in a web page: the binding between the page's script (page.js)
// and the program. The script hands every browser event to the program
// through the page_* functions; the program asks the page to show what it
// says through the two functions the script gives the module (`view` and
// `timeOfDay`), which PageView calls. Both lists of calls are one table,
// PageCalls.h, which the script is checked against. Forms and controls cross by their
// designed names ("TForm1", "MaskEdit1"); strings as UTF-8, NUL-terminated in
// the module's memory; a returned string stays valid until the next call.
// The forms' layout the page draws is made at build time (FormsJson.cpp); the
// texts it writes come from here, in the language the game chose.
#include "Application.h"
#include "Forms.h"
#include "MaskEditModel.h"
#include "PageCalls.h"
#include "PageTexts.h"
#include "Texts.h"
#include "View.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// What the page gives the module. `view` calls the method of the page's view
// object that is `call` in PAGE_VIEW_CALLS with up to three strings and two
// numbers.
extern "C" {
__attribute__((import_module("env"), import_name("view"))) void pageView(int call, const char *a, const char *b,
                                                                        const char *c, int x, int y);
// The browser's clock, `Date`, as UTC milliseconds since midnight.
__attribute__((import_module("env"), import_name("timeOfDay"))) double browserTimeOfDay();
}

namespace {
void tell(ViewCall call, const char *a = "", const char *b = "", const char *c = "", int x = 0, int y = 0)
{
    pageView(static_cast<int>(call), a, b, c, x, y);
}

const Forms::Form *formNamed(std::string_view name)
{
    for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
        if (name == form->name)
            return form;
    }
    return nullptr;
}

const Forms::Control *controlNamed(const Forms::Form *form, std::string_view name)
{
    if (!form)
        return nullptr;
    for (const Forms::Control &control : form->controls) {
        if (name == control.name)
            return &control;
    }
    return nullptr;
}

const Forms::Form &formOf(const Forms::Control &control)
{
    const Forms::Form &main = Forms::Form1;
    const bool inMain = &control >= main.controls.data() && &control < main.controls.data() + main.controls.size();
    return inMain ? Forms::Form1 : Forms::Form2;
}

// A DOM key ("ArrowLeft", " ") and its physical key ("KeyA" for the letter
// keys, whatever the layout types).
Key keyNamed(std::string_view key, std::string_view code)
{
    static constexpr std::pair<const char *, Key> Named[] = {
        {"Enter", Key::Enter},         {"Tab", Key::Tab},           {"Escape", Key::Escape},
        {" ", Key::Space},             {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},          {"ArrowDown", Key::Down},    {"Home", Key::Home},
        {"End", Key::End},             {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Insert", Key::Insert},       {"F10", Key::F10},           {"ContextMenu", Key::Menu},
    };
    for (const auto &[name, each] : Named) {
        if (key == name)
            return each;
    }
    static constexpr std::pair<const char *, Key> Letters[] = {
        {"KeyA", Key::A}, {"KeyC", Key::C}, {"KeyV", Key::V}, {"KeyX", Key::X}, {"KeyZ", Key::Z},
    };
    for (const auto &[name, each] : Letters) {
        if (code == name)
            return each;
    }
    return Key::Other;
}

// Modifier keys held are bits: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta.
KeyModifiers modifiers(int held)
{
    return {(held & 1) != 0, (held & 2) != 0, (held & 4) != 0, (held & 8) != 0};
}

PointerButton buttonOf(int button)  // MouseEvent.button
{
    return button == 2 ? PointerButton::Right : button == 1 ? PointerButton::Middle : PointerButton::Left;
}

// The browser hands the clipboard's text only to its copy, cut and paste
// events: the page puts a pasted text here before the paste, and takes a
// copied or cut one from here after it.
class PageView : public View {
public:
    void offer(std::string text)
    {
        clipboard_ = std::move(text);
        written_ = false;
    }
    bool written() const { return written_; }
    const std::string &clipboard() const { return clipboard_; }

    void createForm(const Forms::Form &form) override { tell(ViewCall::createForm, form.name); }
    void showForm(const Forms::Form &form) override { tell(ViewCall::showForm, form.name); }
    void hideForm(const Forms::Form &form) override { tell(ViewCall::hideForm, form.name); }
    void activateForm(const Forms::Form &form) override { tell(ViewCall::activateForm, form.name); }
    void setCaption(const Forms::Control &control, const std::string &text) override
    {
        tell(ViewCall::setCaption, formOf(control).name, control.name, text.c_str());
    }
    void setAccessibleName(const Forms::Control &control, const std::string &name) override
    {
        tell(ViewCall::setAccessibleName, formOf(control).name, control.name, name.c_str());
    }
    void setVisible(const Forms::Control &control, bool visible) override
    {
        tell(ViewCall::setVisible, formOf(control).name, control.name, "", visible ? 1 : 0);
    }
    void setDefaultButton(const Forms::Form &form, const Forms::Control *button) override
    {
        tell(ViewCall::setDefaultButton, form.name, button ? button->name : "");
    }
    void setFocus(const Forms::Form &form, const Forms::Control *control, FocusCause) override
    {
        tell(ViewCall::setFocus, form.name, control ? control->name : "");
    }
    void showField(const MaskEditModel &field) override
    {
        const MaskEditModel::Range selection = field.selection();
        tell(ViewCall::showField, field.displayText().c_str(),
             field.anchor() > field.caret() ? "backward" : "forward", "", selection.start, selection.end);
    }
    // The items a line each: the command's number (MenuCommand: 0 the author
    // menu's item, the edit commands from 1), a tab, 1 or 0 for enabled, a
    // tab, 1 or 0 for a line before it, a tab, the caption.
    void showMenu(const Menu &menu) override
    {
        std::string items;
        for (const Menu::Item &item : menu.items) {
            items += items.empty() ? "" : "\n";
            items += static_cast<char>('0' + static_cast<int>(item.command));
            items += item.enabled ? "\t1" : "\t0";
            items += item.separatorBefore ? "\t1\t" : "\t0\t";
            // The page has no words of a toolkit's: its own for an edit command.
            items += item.caption.empty() ? editCommandWord(item.command) : item.caption;
        }
        tell(ViewCall::showMenu, menu.form->name, menu.below ? menu.below->name : "", items.c_str(), menu.at.x,
             menu.at.y);
    }
    TimeOfDay utcTimeOfDay() const override
    {
        const long milliseconds = static_cast<long>(browserTimeOfDay());
        const long seconds = milliseconds / 1000;
        return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                static_cast<int>(milliseconds % 1000)};
    }
    void playAlert(AlertType type) override { tell(ViewCall::playAlert, "", "", "", static_cast<int>(type)); }
    std::string clipboardText() const override { return clipboard_; }
    void setClipboardText(const std::string &text) override
    {
        clipboard_ = text;
        written_ = true;
    }
    bool clipboardComesWithEvents() const override { return true; }
    void runClipboardCommand(EditCommand command) override
    {
        tell(ViewCall::runClipboardCommand, command == EditCommand::Cut     ? "cut"
                                            : command == EditCommand::Copy ? "copy"
                                                                           : "paste");
    }
    // A browser has its own menus for a text field and a link.
    bool hasPlatformMenus() const override { return true; }
    void openAddress(const std::string &address) override { tell(ViewCall::openAddress, address.c_str()); }
    void showErrorBox(const Forms::Form *over, const std::string &title, const std::string &text) override
    {
        tell(ViewCall::showErrorBox, over ? over->name : "", title.c_str(), text.c_str());
    }
    void announce(const std::string &text) override { tell(ViewCall::announce, text.c_str()); }
    void endProgram() override { tell(ViewCall::endProgram); }

private:
    std::string clipboard_;
    bool written_ = false;
};

PageView &view()
{
    static PageView instance;
    return instance;
}

Application &program()
{
    static Application instance(view());
    return instance;
}

// The returned strings live here until the next call.
const char *keep(std::string text)
{
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace

// What the page's script calls.
extern "C" {
// The browser's first preferred language ("en-US"): only the first counts.
EMSCRIPTEN_KEEPALIVE const char *page_chooseLanguage(const char *preferred)
{
    setLanguage(chooseLanguage({preferred}));
    return language().c_str();
}
EMSCRIPTEN_KEEPALIVE void page_start() { program().start(); }
// A text of the page in the game's language, by its name (PageTexts.h).
EMSCRIPTEN_KEEPALIVE const char *page_text(const char *name) { return keep(pageText(name)); }

// 0: the key is the browser's; 1: the program took it; 2: a clipboard
// command, which comes back with the browser's clipboard event.
EMSCRIPTEN_KEEPALIVE int page_key(const char *key, const char *code, int held)
{
    return static_cast<int>(program().key(keyNamed(key, code), modifiers(held)));
}
EMSCRIPTEN_KEEPALIVE int page_character(unsigned codePoint, int held)
{
    return program().character(static_cast<char32_t>(codePoint), modifiers(held));
}
// `touch`: the press is a finger's.
EMSCRIPTEN_KEEPALIVE void page_pointerPress(const char *form, const char *control, int button, int x, int y,
                                            int held, int fieldPosition, int touch)
{
    if (const Forms::Form *target = formNamed(form))
        program().pointerPress(*target, controlNamed(target, control), buttonOf(button), {x, y}, modifiers(held),
                               fieldPosition, touch ? Pointer::Touch : Pointer::Mouse);
}
EMSCRIPTEN_KEEPALIVE void page_framePress(const char *form)
{
    if (const Forms::Form *target = formNamed(form))
        program().framePress(*target);
}
EMSCRIPTEN_KEEPALIVE void page_pointerMove(int fieldPosition, int leftHeld)
{
    program().pointerMove(Forms::Form1.control("MaskEdit1"), fieldPosition, leftHeld != 0);
}
EMSCRIPTEN_KEEPALIVE void page_pointerRelease(int button)
{
    program().pointerRelease(Forms::Form1.control("MaskEdit1"), buttonOf(button));
}
EMSCRIPTEN_KEEPALIVE void page_doubleClick(int button)
{
    program().doubleClick(Forms::Form1.control("MaskEdit1"), buttonOf(button));
}
// 1 when the browser shows no menu of its own, 0 when it shows its own.
EMSCRIPTEN_KEEPALIVE int page_contextMenu(const char *form, const char *control, int x, int y)
{
    const Forms::Form *target = formNamed(form);
    return !target || program().contextMenu(*target, controlNamed(target, control), {x, y});
}
EMSCRIPTEN_KEEPALIVE void page_click(const char *form, const char *control)
{
    if (const Forms::Control *target = controlNamed(formNamed(form), control))
        program().click(*target);
}
EMSCRIPTEN_KEEPALIVE void page_formFocused(const char *form) { program().formFocused(formNamed(form)); }
// The focus arrived, moved by the game (which knows why) or by the page's
// stand-in for the window system.
EMSCRIPTEN_KEEPALIVE void page_controlFocused(const char *form, const char *control)
{
    if (const Forms::Form *target = formNamed(form))
        program().controlFocused(*target, controlNamed(target, control), FocusCause::WindowActivated);
}
EMSCRIPTEN_KEEPALIVE int page_drop(int fieldPosition, const char *text) { return program().drop(fieldPosition, text); }
// An edit command from the browser's clipboard events, its edit menu or its
// own editing ("undo", "cut", "copy", "paste", "delete", "selectAll");
// `pasted` is the clipboard's text for "paste". Returns the text a copy or cut
// puts on the clipboard, or null when it puts none.
EMSCRIPTEN_KEEPALIVE const char *page_editCommand(const char *name, const char *pasted)
{
    static constexpr std::pair<const char *, EditCommand> Commands[] = {
        {"undo", EditCommand::Undo},     {"cut", EditCommand::Cut},       {"copy", EditCommand::Copy},
        {"paste", EditCommand::Paste},   {"delete", EditCommand::Delete}, {"selectAll", EditCommand::SelectAll},
    };
    view().offer(pasted);
    for (const auto &[each, command] : Commands) {
        if (std::strcmp(name, each) == 0)
            program().editCommand(command);
    }
    return view().written() ? keep(view().clipboard()) : nullptr;
}
// A key is up: a clipboard key (page_key's 2) whose clipboard event the
// browser did not send runs its command through the browser's clipboard now.
EMSCRIPTEN_KEEPALIVE void page_clipboardKeyReleased() { program().clipboardKeyReleased(); }
// The number of the menu's item chosen, as showMenu gave it.
EMSCRIPTEN_KEEPALIVE void page_menuChosen(int command)
{
    if (command >= 0 && command <= static_cast<int>(MenuCommand::SelectAll))
        program().menuChosen(static_cast<MenuCommand>(command));
}
EMSCRIPTEN_KEEPALIVE void page_closeRequested(const char *form)
{
    if (const Forms::Form *target = formNamed(form))
        program().closeRequested(*target);
}
EMSCRIPTEN_KEEPALIVE int page_fieldPositionAt(double x, double left, double first, double second, double third)
{
    auto round = [](double value) { return static_cast<int>(value + 0.5); };
    return fieldPositionAt(round(x), {round(left), round(first), round(second), round(third)});
}
}

// Every name of PAGE_GAME_CALLS is a function above: a name in the table
// without its function does not compile.
#define PAGE_GAME_CALL(name, returns) static_assert(sizeof(&page_##name) > 0);
PAGE_GAME_CALLS(PAGE_GAME_CALL)
#undef PAGE_GAME_CALL
