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
//   clip:TEXT           the clipboard's text
//   clock:MS            the time of day, milliseconds since UTC midnight
//   close:FORM          a form's close box
//   restore             the program comes back from its taskbar entry
//   frame:FORM          a press on a form's caption bar
//   toolkit:TARGET:CAUSE  the toolkit gives TARGET the keyboard focus by itself
//                       (CAUSE: mouse, window)
#include "Application.h"
#include "FakeView.h"
#include "Messages.h"
#include "NumberSource.h"
#include "Unit1.h"
#include "Unit2.h"
#include "View.h"

#include <QTest>

namespace {
// Seeds 37230123: the first draw hides 999, a restart then hides 366.
constexpr int SeedTime = ((10 * 60 + 20) * 60 + 30) * 1000 + 123;

TimeOfDay timeOfDay(int milliseconds)
{
    return {milliseconds / 3'600'000, milliseconds / 60'000 % 60, milliseconds / 1000 % 60, milliseconds % 1000};
}

const Forms::Control *controlNamed(const QString &target, const Forms::Form **form)
{
    const QStringList parts = target.split(u'.');
    *form = parts[0] == u"TForm2" ? &Forms::Form2 : &Forms::Form1;
    if (parts.size() == 1 && (parts[0] == u"TForm1" || parts[0] == u"TForm2"))
        return nullptr;
    return &(*form)->control(qPrintable(parts.last()));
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

MenuCommand menuCommand(const QString &name)
{
    for (const MenuCommand command : {MenuCommand::N1, MenuCommand::Undo, MenuCommand::Cut, MenuCommand::Copy,
                                      MenuCommand::Paste, MenuCommand::Delete, MenuCommand::SelectAll}) {
        if (name.toStdString() == FakeView::commandName(command))
            return command;
    }
    qFatal("no menu command %s", qPrintable(name));
}

EditCommand editCommand(const QString &name)
{
    const MenuCommand command = menuCommand(name);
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

    Program()
    {
        view.app = &app;
        view.now = timeOfDay(SeedTime);
        app.start();
    }
    TForm1 &main() { return *app.form1(); }
    TForm2 &about() { return *app.form2(); }
    std::string caption(const char *name) { return main().caption(main().control(name)); }

    void run(const QString &events)
    {
        for (const QString &event : events.split(u' ', Qt::SkipEmptyParts)) {
            const QString kind = event.section(u':', 0, 0);
            const QString rest = event.section(u':', 1);
            if (kind == u"key") {
                KeyModifiers modifiers;
                QString name = rest;
                while (name.size() > 2 && name[1] == u'-') {
                    modifiers.shift |= name[0] == u'S';
                    modifiers.ctrl |= name[0] == u'C';
                    modifiers.alt |= name[0] == u'A';
                    modifiers.meta |= name[0] == u'M';
                    name = name.mid(2);
                }
                const auto found = std::find_if(std::begin(Keys), std::end(Keys),
                                                [&](const KeyName &each) { return name == QLatin1String(each.name); });
                QVERIFY2(found != std::end(Keys), qPrintable(event));
                keyResults.push_back(app.key(found->key, modifiers));
            } else if (kind == u"type") {
                for (const char32_t c : rest.toUcs4())
                    app.character(c);
            } else if (kind == u"click") {
                const Forms::Form *form = nullptr;
                app.click(*controlNamed(rest, &form));
            } else if (kind == u"press") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(event.section(u':', 1, 1), &form);
                const QString button = event.section(u':', 2, 2);
                app.pointerPress(*form, on,
                                 button == u"right"    ? PointerButton::Right
                                 : button == u"middle" ? PointerButton::Middle
                                                       : PointerButton::Left,
                                 {20, 30}, {}, event.section(u':', 3, 3).toInt());
            } else if (kind == u"tap") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(event.section(u':', 1, 1), &form);
                app.pointerPress(*form, on, PointerButton::Left, {20, 30}, {}, event.section(u':', 2, 2).toInt(),
                                 Pointer::Touch);
            } else if (kind == u"context") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(rest, &form);
                app.contextMenu(*form, on, {20, 30});
            } else if (kind == u"window") {
                view.focusWindow(rest == u"-" ? nullptr : rest == u"TForm2" ? &Forms::Form2 : &Forms::Form1);
            } else if (kind == u"menu") {
                app.menuChosen(menuCommand(rest));
            } else if (kind == u"drop") {
                app.drop(event.section(u':', 1, 1).toInt(), event.section(u':', 2).toStdString());
            } else if (kind == u"edit") {
                app.editCommand(editCommand(rest));
            } else if (kind == u"clip") {
                view.clipboard = rest.toStdString();
            } else if (kind == u"clock") {
                view.now = timeOfDay(rest.toInt());
            } else if (kind == u"close") {
                app.closeRequested(rest == u"TForm2" ? Forms::Form2 : Forms::Form1);
            } else if (kind == u"restore") {
                app.restoring();
            } else if (kind == u"toolkit") {
                const Forms::Form *form = nullptr;
                const Forms::Control *on = controlNamed(event.section(u':', 1, 1), &form);
                view.toolkitFocus(*form, on,
                                  event.section(u':', 2, 2) == u"mouse" ? FocusCause::Mouse
                                                                          : FocusCause::WindowActivated);
            } else if (kind == u"frame") {
                app.framePress(rest == u"TForm2" ? Forms::Form2 : Forms::Form1);
            } else {
                QFAIL(qPrintable("unknown event " + event));
            }
        }
    }

    // The log's lines of the given kinds (their first words), from `from` on.
    QStringList calls(const QStringList &kinds, std::size_t from = 0) const
    {
        QStringList kept;
        for (std::size_t i = from; i < view.log.size(); ++i) {
            const QString line = QString::fromStdString(view.log[i]);
            if (kinds.contains(line.section(u' ', 0, 0)))
                kept.append(line);
        }
        return kept;
    }
};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
}  // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // The main form is created, its counter reset, shown and activated, and
    // the first number drawn, before the About form exists; nothing tells the
    // view the hidden number.
    void startUp()
    {
        Program p;
        QCOMPARE(QStringList(p.calls({"create", "caption", "show", "activate", "focus", "field", "default",
                                      "announce"})),
                 (QStringList{"create TForm1", "caption Label4 0", "show TForm1", "activate TForm1",
                              "focus TForm1.MaskEdit1 window", "default BitBtn1", "field 000 0-3",
                              "create TForm2"}));
        QCOMPARE(p.main().game().SecretNumber, 999);
        QCOMPARE(p.main().caption(p.main().Label1), "999");  // kept by the form, not shown
        QVERIFY(p.app.activeForm() == &p.main());
        QVERIFY(!p.about().Visible());
        QVERIFY(p.app.form2() != nullptr);
    }

    void sequences_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");
        const QString lower = text(Messages::Lower), higher = text(Messages::Higher), hit = text(Messages::Hit),
                      prompt = text(Messages::Prompt);

        // Guesses: the counter, the message, the sound, the announcement, and
        // the focus put back into the field.
        QTest::newRow("a lower guess") << "type:5 key:Enter" << QStringList{"caption", "beep", "announce", "focus"}
                                       << QStringList{"caption Label4 1", "caption Label2 " + lower, "beep 50",
                                                      "focus TForm1.MaskEdit1 program",
                                                      "announce " + lower + " Попытка : 1"};
        QTest::newRow("the hit shows the number, then the restart button")
            << "type:999 key:Enter" << QStringList{"caption", "show", "beep", "announce"}
            << QStringList{"caption Label4 1", "caption Label2 " + hit, "caption Label1 999", "show Label1",
                           "beep 1", "show BitBtn2", "announce " + hit + " 999 Попытка : 1"};
        QTest::newRow("the guess button pressed by Space")
            << "key:Tab key:Space" << QStringList{"caption", "focus"}
            << QStringList{"focus TForm1.BitBtn1 keyboard", "caption Label4 1", "caption Label2 " + lower,
                           "focus TForm1.MaskEdit1 program"};
        QTest::newRow("Enter with Shift, Ctrl, Alt or Meta guesses nothing")
            << "key:S-Enter key:C-Enter key:A-Enter key:M-Enter" << QStringList{"caption"} << QStringList{};

        // Errors: the counter first, then the error box; the screen reader
        // hears the count.
        QTest::newRow("an empty field")
            << "key:Del key:Enter" << QStringList{"caption", "announce", "box", "focus"}
            << QStringList{"caption Label4 1", "announce Попытка : 1",
                           "box Угадай число: '' is not a valid integer value.", "focus TForm1.MaskEdit1 window"};
        QTest::newRow("a blank between two digits")
            << "type:1 key:Right type:2 key:Enter" << QStringList{"box"}
            << QStringList{"box Угадай число: '1 2' is not a valid integer value."};

        // The restart: the next number of the sequence, the hidden number's
        // caption leaves the view when it hides, the focus goes to the field,
        // all selected, and the fresh game is announced.
        QTest::newRow("restart")
            << "type:999 key:Enter press:TForm1.BitBtn2:left click:BitBtn2"
            << QStringList{"caption", "hide", "focus", "field", "announce"}
            << QStringList{"field 9   1-2", "field 99  2-3", "field 999 3-3", "caption Label4 1",
                           "caption Label2 " + hit, "caption Label1 999", "focus TForm1.MaskEdit1 program",
                           "announce " + hit + " 999 Попытка : 1", "focus TForm1.BitBtn2 mouse",
                           "caption BitBtn1 OK", "caption Label2 " + prompt, "caption Label1 366", "hide Label1",
                           "caption Label1 ", "field 000 0-1", "caption Label4 0", "focus TForm1.BitBtn3 program",
                           "hide BitBtn2", "focus TForm1.MaskEdit1 program", "field 000 0-3",
                           "announce " + prompt + " Попытка : 0"};
        // The restart button had the focus: hidden, it hands the focus on to
        // the next control in Tab order, then the restart gives it to the field.
        QTest::newRow("the focused restart button hides")
            << "type:999 key:Enter key:Tab key:Tab key:Space" << QStringList{"focus"}
            << QStringList{"focus TForm1.MaskEdit1 program", "focus TForm1.BitBtn1 keyboard",
                           "focus TForm1.BitBtn2 keyboard", "focus TForm1.BitBtn3 program",
                           "focus TForm1.MaskEdit1 program"};

        // Tab order: the restart button only while it shows.
        QTest::newRow("Tab skips the hidden restart button")
            << "key:Tab key:Tab key:Tab key:S-Tab" << QStringList{"focus"}
            << QStringList{"focus TForm1.BitBtn1 keyboard", "focus TForm1.BitBtn3 keyboard",
                           "focus TForm1.MaskEdit1 keyboard", "focus TForm1.BitBtn3 keyboard"};
        QTest::newRow("Tab reaches the shown restart button")
            << "type:999 key:Enter key:Tab key:Tab key:Tab" << QStringList{"focus"}
            << QStringList{"focus TForm1.MaskEdit1 program", "focus TForm1.BitBtn1 keyboard",
                           "focus TForm1.BitBtn2 keyboard", "focus TForm1.BitBtn3 keyboard"};
        QTest::newRow("Ctrl+Tab moves nothing") << "key:C-Tab" << QStringList{"focus"} << QStringList{};

        // The default button's frame: on the focused button, else on the guess button.
        QTest::newRow("the default frame follows the focused button")
            << "key:Tab key:Tab key:Tab" << QStringList{"default"}
            << QStringList{"default BitBtn1", "default BitBtn3", "default BitBtn1"};

        // The menus: the author menu anywhere on the main form but in the
        // field, where the field's edit menu opens; from the keyboard under the
        // focused control. A right press itself opens none.
        QTest::newRow("a context click on the ground") << "context:TForm1" << QStringList{"menu"}
                                                       << QStringList{"menu TForm1 at 20,30: N1(Автор программы)"};
        QTest::newRow("on a label") << "context:TForm1.Label2" << QStringList{"menu"}
                                    << QStringList{"menu TForm1 at 20,30: N1(Автор программы)"};
        QTest::newRow("on a button") << "context:TForm1.BitBtn3" << QStringList{"menu"}
                                     << QStringList{"menu TForm1 at 20,30: N1(Автор программы)"};
        QTest::newRow("in the field: its edit menu")
            << "press:TForm1.MaskEdit1:right context:TForm1.MaskEdit1" << QStringList{"menu"}
            << QStringList{"menu TForm1 at 20,30: Undo- | Cut Copy Paste- Delete | SelectAll"};
        QTest::newRow("a right press opens nothing by itself")
            << "press:TForm1:right press:TForm1.BitBtn1:right press:TForm1.MaskEdit1:right" << QStringList{"menu"}
            << QStringList{};
        QTest::newRow("the menu key in the field")
            << "type:123 clip:5 key:Menu" << QStringList{"menu"}
            << QStringList{"menu TForm1 below MaskEdit1: Undo | Cut- Copy- Paste Delete- | SelectAll"};
        QTest::newRow("Shift+F10 on a button")
            << "key:Tab key:S-F10" << QStringList{"menu"}
            << QStringList{"menu TForm1 below BitBtn1: N1(Автор программы)"};
        QTest::newRow("F10 alone opens nothing") << "key:Tab key:F10" << QStringList{"menu"} << QStringList{};
        QTest::newRow("the About form offers no menu")
            << "menu:N1 context:TForm2.Label1 key:Menu" << QStringList{"menu"} << QStringList{};
        QTest::newRow("the edit menu's Paste")
            << "clip:42 menu:Paste" << QStringList{"field"} << QStringList{"field 42  2-3"};

        // The About form.
        QTest::newRow("the author menu opens the About form; it keeps the focus itself")
            << "menu:N1" << QStringList{"show", "activate", "focus", "caption"}
            << QStringList{"show TForm2", "activate TForm2", "focus TForm2.- window"};
        QTest::newRow("Esc closes it; the main form is active again, its field focused")
            << "menu:N1 clock:0 key:Esc" << QStringList{"caption", "hide", "activate", "focus"}
            << QStringList{"activate TForm2", "focus TForm2.- window", "hide TForm2", "activate TForm1",
                           "focus TForm1.MaskEdit1 window"};
        QTest::newRow("a press on its ground closes it, with any button")
            << "menu:N1 press:TForm2:middle" << QStringList{"hide"} << QStringList{"hide TForm2"};
        QTest::newRow("presses on its controls leave it open")
            << "menu:N1 press:TForm2.Label1:left press:TForm2.Image1:right press:TForm2.Bevel1:left "
               "press:TForm2.Label2:right press:TForm2.Label5:middle"
            << QStringList{"hide"} << QStringList{};
        QTest::newRow("keys other than Esc do nothing")
            << "menu:N1 key:Enter key:Space key:A key:F1" << QStringList{"hide", "open"} << QStringList{};
        QTest::newRow("its links open the addresses")
            << "menu:N1 click:TForm2.Label2 click:TForm2.Label3" << QStringList{"open", "hide"}
            << QStringList{"open mailto:bortomir@nordelsk.example", "open http://www.bortomir.example/"};
        QTest::newRow("Tab reaches the links, Enter opens the focused one")
            << "menu:N1 key:Tab key:Tab key:Enter key:Tab key:Tab key:Enter"
            << QStringList{"focus", "open"}
            << QStringList{"focus TForm2.- window", "focus TForm2.Label2 keyboard", "focus TForm2.Label3 keyboard",
                           "open http://www.bortomir.example/", "focus TForm2.- keyboard",
                           "focus TForm2.Label2 keyboard", "open mailto:bortomir@nordelsk.example"};
        QTest::newRow("its close box hides it")
            << "menu:N1 close:TForm2" << QStringList{"hide", "activate", "end"}
            << QStringList{"activate TForm2", "hide TForm2", "activate TForm1"};
        QTest::newRow("the author menu again brings it to the front, no second copy")
            << "menu:N1 window:TForm1 menu:N1" << QStringList{"show", "activate"}
            << QStringList{"show TForm2", "activate TForm2", "activate TForm2"};

        // The end: the exit button, Enter on it, the close box.
        QTest::newRow("the exit button ends the program")
            << "click:BitBtn3" << QStringList{"hide", "end"} << QStringList{"hide TForm1", "end"};
        QTest::newRow("Enter on the exit button") << "key:Tab key:Tab key:Enter" << QStringList{"end"}
                                                  << QStringList{"end"};
        QTest::newRow("the main form's close box with the About form open")
            << "menu:N1 close:TForm1" << QStringList{"hide", "end"} << QStringList{"hide TForm1", "end"};
        QTest::newRow("nothing after the end")
            << "click:BitBtn3 type:5 key:Enter click:BitBtn1" << QStringList{"caption", "end"}
            << QStringList{"end"};

        // A drop takes no focus; a click then gives the field the focus by the
        // mouse, and Esc brings back the text it had at the click.
        QTest::newRow("a drop moves no focus")
            << "key:Tab drop:0:42" << QStringList{"focus", "field"}
            << QStringList{"focus TForm1.BitBtn1 keyboard", "field 420 2-3"};
        // A phone player's tap in the middle of the field (or past its text)
        // that brings the focus leaves the field ready for the digits.
        QTest::newRow("a tap on the field from a button selects it all")
            << "key:Tab tap:TForm1.MaskEdit1:3 type:527" << QStringList{"focus", "field"}
            << QStringList{"focus TForm1.BitBtn1 keyboard", "focus TForm1.MaskEdit1 touch", "field 000 0-3",
                           "field 000 0-3", "field 5   1-2", "field 52  2-3", "field 527 3-3"};
        QTest::newRow("a tap in the focused field past its text selects it all")
            << "type:12 tap:TForm1.MaskEdit1:3 type:527" << QStringList{"field"}
            << QStringList{"field 1   1-2", "field 12  2-3", "field 12  0-3", "field 5   1-2", "field 52  2-3",
                           "field 527 3-3"};
        QTest::newRow("clicked into from a button, Esc restores the text at the click")
            << "type:12 key:Tab press:TForm1.MaskEdit1:left:0 type:9 key:Esc"
            << QStringList{"focus", "field"}
            << QStringList{"field 1   1-2", "field 12  2-3", "focus TForm1.BitBtn1 keyboard",
                           "focus TForm1.MaskEdit1 mouse", "field 12  2-3", "field 12  0-1", "field 92  1-2",
                           "field 12  0-3"};
    }
    void sequences()
    {
        QFETCH(QString, events);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, calls);
        Program p;
        const std::size_t start = p.view.log.size();
        p.run(events);
        QCOMPARE(p.calls(kinds, start), calls);
    }

    // The forms' activation: a number is drawn when the main form becomes
    // active from the About form, and only then.
    void activationDraws()
    {
        Program p;
        p.run("type:999 key:Enter menu:N1 clock:0");
        QCOMPARE(p.caption("Label1"), "999");  // opening the About form draws nothing
        p.run("key:Esc");
        QCOMPARE(p.caption("Label1"), "0");     // coming back draws, and shows at once
        QCOMPARE(p.caption("Label2"), Messages::Hit);
        QCOMPARE(p.caption("Label4"), "1");
        QVERIFY(p.main().isShown(p.main().BitBtn2));

        p.run("clock:" + QString::number(SeedTime) + " menu:N1 window:TForm1");  // a click on the main form
        QCOMPARE(p.caption("Label1"), "999");
        QVERIFY(p.about().Visible());

        p.run("clock:0 window:- window:TForm1");  // another program, an error box: no activation
        QCOMPARE(p.caption("Label1"), "999");
        p.run("key:Del key:Enter");  // the error box
        QCOMPARE(p.caption("Label1"), "999");
    }

    // Back from the taskbar entry, the window system's focus passes over the
    // forms: the main form's activation waits for the player's first key or
    // press, and runs only if the player is in the main form then.
    void restoreWaitsForThePlayer_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("number");
        const QString drawn = QString::number(SeedTime);
        QTest::newRow("focus passes over the main form back to About") << "restore window:TForm1 window:TForm2" << "999";
        QTest::newRow("the player then presses a key in About") << "restore window:TForm1 window:TForm2 key:F1"
                                                                 << "999";
        QTest::newRow("the main form has the focus: no draw until the player acts")
            << "restore window:TForm1" << "999";
        QTest::newRow("the player's key in the main form draws") << "restore window:TForm1 key:F1" << "0";
        QTest::newRow("the player's press on its caption draws") << "restore window:TForm1 frame:TForm1" << "0";
        QTest::newRow("without a restore the focus draws at once") << "window:TForm1" << "0";
    }
    void restoreWaitsForThePlayer()
    {
        QFETCH(QString, events);
        QFETCH(QString, number);
        Program p;
        p.run("type:999 key:Enter menu:N1 clock:0");
        QVERIFY(p.app.activeForm() == &p.about());
        p.run(events);
        QCOMPARE(QString::fromStdString(p.caption("Label1")), number);
    }

    // Where the focus goes when a form becomes active again: to the control
    // that had it, if it still shows.
    void reactivationFocus()
    {
        Program p;
        p.run("key:Tab key:Tab menu:N1");
        const std::size_t before = p.view.log.size();
        p.run("key:Esc");
        QCOMPARE(p.calls({"focus"}, before), QStringList{"focus TForm1.BitBtn3 window"});

        p.run("type:999");  // no text: the focus is on a button
        QCOMPARE(p.main().game().AttemptCount, 0);
        p.run("key:S-Tab key:S-Tab type:999 key:Enter key:Tab key:Tab menu:N1 click:BitBtn2");
        // The restart button that had the focus is gone by the return.
        const std::size_t back = p.view.log.size();
        p.run("window:TForm1");
        QCOMPARE(p.calls({"focus"}, back), QStringList{"focus TForm1.MaskEdit1 window"});
    }

    // A toolkit may put the focus on the main form's own window: on a press
    // on its ground, as a menu over it closes, as it becomes active again.
    // The form's active control keeps the focus, and the keys reach it.
    void theActiveControlKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("field");
        QTest::newRow("a press on the ground") << "toolkit:TForm1:mouse press:TForm1:left type:5" << "MaskEdit1"
                                               << "5  ";
        QTest::newRow("the press told before the focus")
            << "press:TForm1:middle toolkit:TForm1:mouse type:42" << "MaskEdit1" << "42 ";
        QTest::newRow("a right press, its menu closed with Esc")
            << "toolkit:TForm1:mouse press:TForm1:right context:TForm1 toolkit:TForm1:window type:7" << "MaskEdit1"
            << "7  ";
        QTest::newRow("from a button, a press on the ground") << "key:Tab toolkit:TForm1:mouse type:9"
                                                               << "BitBtn1" << "000";
        QTest::newRow("the About form opened from the menu and closed")
            << "toolkit:TForm1:mouse context:TForm1 menu:N1 key:Esc toolkit:TForm1:window type:123" << "MaskEdit1"
            << "123";
        QTest::newRow("About closed by a press, the main form's window focused")
            << "toolkit:TForm1:mouse menu:N1 press:TForm2:left window:TForm1 toolkit:TForm1:window type:8"
            << "MaskEdit1" << "8  ";
        QTest::newRow("the main form pressed on its ground while About is open")
            << "menu:N1 toolkit:TForm1:mouse window:TForm1 press:TForm1:left type:6" << "MaskEdit1" << "6  ";
    }
    void theActiveControlKeepsTheFocus()
    {
        QFETCH(QString, events);
        QFETCH(QString, focused);
        QFETCH(QString, field);
        Program p;
        p.run(events);
        QVERIFY(p.app.activeForm() == &p.main());
        QCOMPARE(FakeView::name(p.main().focused()), focused.toStdString());
        QVERIFY(p.view.focusForm == &Forms::Form1);
        QCOMPARE(FakeView::name(p.view.focusControl), focused.toStdString());
        QCOMPARE(QString::fromStdString(p.main().field().model().displayText()), field);
    }

    // Back from the taskbar entry, the main form's active control has the
    // focus again before the player's first key, which both activates the
    // form and reaches the field; the toolkit's focus was nowhere meanwhile.
    void restoreGivesTheFieldItsFocus()
    {
        Program p;
        p.run("type:999 key:Enter menu:N1 clock:0 key:Esc");  // the main form active, 0 hidden
        p.view.focusForm = nullptr;                            // minimized: nothing has the focus
        p.view.focusControl = nullptr;
        p.run("window:- restore window:TForm1");
        QVERIFY(p.view.focusForm == &Forms::Form1);
        QCOMPARE(FakeView::name(p.view.focusControl), "MaskEdit1");
        p.run("key:C-A type:5");
        QCOMPARE(QString::fromStdString(p.main().field().model().displayText()), "5  ");

        // With About active before the minimize: no draw until the player's key.
        p.run("clock:" + QString::number(SeedTime) + " menu:N1");
        p.view.focusForm = nullptr;
        p.view.focusControl = nullptr;
        p.run("window:- restore window:TForm1");
        QCOMPARE(FakeView::name(p.view.focusControl), "MaskEdit1");
        QCOMPARE(p.caption("Label1"), "0");
        p.run("key:Digit type:7");
        QCOMPARE(p.caption("Label1"), "999");
        QCOMPARE(QString::fromStdString(p.main().field().model().displayText()), "57 ");
    }

    // A toolkit that gives a newly active window's first control the focus
    // by itself is overruled: the About form keeps the focus itself at first.
    void theFormsRuleOverTheToolkitsFirstFocus()
    {
        Program p;
        p.view.toolkitFocusesFirstControl = true;
        p.run("menu:N1");
        QVERIFY(p.view.focusForm == &Forms::Form2);
        QCOMPARE(p.view.focusControl, nullptr);
        QCOMPARE(p.about().focused(), nullptr);
        p.run("key:Tab");
        QCOMPARE(FakeView::name(p.view.focusControl), "Label2");
    }

    // Every key reaches the program; what it does not take is the toolkit's.
    void keysTakenOrPassed_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("clipboardEvents");
        QTest::addColumn<QList<int>>("results");
        const int passed = int(KeyResult::Passed), taken = int(KeyResult::Taken),
                  clipboard = int(KeyResult::ClipboardEvent);
        QTest::newRow("field keys") << "key:Left key:Esc key:Bksp key:C-A" << false << QList<int>{taken, taken, taken, taken};
        QTest::newRow("a letter types through the character")
            << "key:A key:F1 key:A-F4" << false << QList<int>{passed, passed, passed};
        QTest::newRow("Esc on a button is the form's, which has no cancel button")
            << "key:Tab key:Esc" << false << QList<int>{taken, passed};
        QTest::newRow("clipboard keys run here") << "key:C-C key:S-Ins key:M-V" << false
                                                 << QList<int>{taken, taken, taken};
        QTest::newRow("clipboard keys left to the toolkit's events")
            << "key:C-C key:C-X key:M-V key:S-Del key:C-A" << true
            << QList<int>{clipboard, clipboard, clipboard, clipboard, taken};
        QTest::newRow("About: Esc taken, others passed")
            << "menu:N1 key:A-F4 key:Esc" << false << QList<int>{passed, taken};
    }
    void keysTakenOrPassed()
    {
        QFETCH(QString, events);
        QFETCH(bool, clipboardEvents);
        QFETCH(QList<int>, results);
        Program p;
        p.view.clipboardEvents = clipboardEvents;
        p.run(events);
        QList<int> got;
        for (const KeyResult result : p.keyResults)
            got.append(int(result));
        QCOMPARE(got, results);
    }

    // Only addresses the desktop may open reach the view.
    void onlyCheckedAddressesAreOpened()
    {
        Program p;
        p.app.openAddress("javascript:alert(1)");
        p.app.openAddress("file:///etc/passwd");
        p.app.openAddress("mailto:a@b.example?attach=/etc/passwd");
        p.app.openAddress("http://host.example/");
        QCOMPARE(p.calls({"open"}), QStringList{"open http://host.example/"});
    }

    // An exception that leaves a handler is shown and the program goes on.
    void handlerExceptionsReachTheErrorBox()
    {
        Program p;
        QVERIFY(!p.app.handle([] { throw std::runtime_error("Broken"); }));
        QVERIFY(!p.app.handle([] { throw 42; }));
        QVERIFY(p.app.handle([] {}));
        QCOMPARE(p.calls({"box"}), (QStringList{"box Угадай число: Broken.", "box Угадай число: Unknown exception."}));
    }

    // The forms' kinds and the guess button's look are the description's.
    void formsDescribeTheirLooks()
    {
        QCOMPARE(Forms::Form1.border, Forms::Border::Dialog);
        QCOMPARE(Forms::Form2.border, Forms::Border::ToolWindow);
        QCOMPARE(Forms::Form1.control("BitBtn1").look, Forms::ButtonLook::Win31);
        QCOMPARE(Forms::Form1.control("BitBtn2").look, Forms::ButtonLook::Automatic);
        QCOMPARE(QString(Forms::Form1.control("Label4").labelledBy), "Label3");
        QCOMPARE(QString::fromUtf8(Forms::Form1.control("MaskEdit1").accessibleName), "Ваше число");
        QCOMPARE(QString::fromUtf8(Forms::Form2.control("Image1").accessibleName), "Портрет автора");
    }
};

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_Application.moc"
