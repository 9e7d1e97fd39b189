// The rules between the forms: the main form, activation, closing, the main
// form's keys and what closes the About form.
#include "FormRules.h"

#include <QTest>

namespace {
// Exercises the form rules without any window. The rules for creation, focus and closing handle
// forms only as pointers, so the addresses of small local structs serve as forms, and each test
// replays a sequence of such events on a new Rules object. The key rules keep no object at all: a
// table gives the key, modifiers, focused control and button visibility, and the answer says what
// to do and to which control.
struct FakeForm {
    const char *name;
};
using Rules = FormRules<FakeForm>;
}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. Renaming one of the pair without the other breaks that link.
class TestFormRules : public QObject {
    Q_OBJECT

private slots:
    void firstFormCreatedIsTheMainForm()
    {
        FakeForm main{"main"}, about{"about"};
        Rules rules;
        // Before any form is created there is no main form, and callers get a null pointer.
        QCOMPARE(rules.mainForm(), nullptr);
        rules.formCreated(&main);
        rules.formCreated(&about);
        QCOMPARE(rules.mainForm(), &main);
    }

    // The activation event runs on every change of the active form, and
    // only then: a message box or another program in between is no change.
    void activationRunsWhenTheActiveFormChanges()
    {
        FakeForm main{"main"}, about{"about"};
        Rules rules;
        rules.formCreated(&main);
        rules.formCreated(&about);
        // Creation alone activates nothing, so the first focus on the main form already counts as
        // a change.
        QVERIFY(rules.focusMovedTo(&main));      // shown at its creation
        QVERIFY(!rules.focusMovedTo(&main));     // focus stays
        // Null means that none of the forms has the focus. The last active form is still
        // remembered, which is why the return to it on the next line is no change.
        QVERIFY(!rules.focusMovedTo(nullptr));   // an error box
        QVERIFY(!rules.focusMovedTo(&main));     // back from it
        QCOMPARE(rules.activeForm(), &main);
        QVERIFY(rules.focusMovedTo(&about));     // the About window
        QVERIFY(!rules.focusMovedTo(nullptr));   // another program
        QVERIFY(!rules.focusMovedTo(&about));
        QVERIFY(rules.focusMovedTo(&main));      // back to the main window
        QCOMPARE(rules.activeForm(), &main);
    }

    void closing()
    {
        FakeForm main{"main"}, about{"about"};
        Rules rules;
        rules.formCreated(&main);
        rules.formCreated(&about);
        rules.focusMovedTo(&main);
        // The main form is active here, so closing the other one leaves nothing to activate.
        QCOMPARE(rules.formClosed(&about), Rules::AfterClose::Nothing);  // not active
        rules.focusMovedTo(&about);
        QCOMPARE(rules.formClosed(&about), Rules::AfterClose::ActivateMainForm);
        // No focus move back to the main form was reported after the About form closed, and
        // closing it still ends the program.
        QCOMPARE(rules.formClosed(&main), Rules::AfterClose::EndProgram);
    }

    void mainFormKeys_data()
    {
        QTest::addColumn<int>("key");
        // Holds one letter for each key held down, S for Shift and C for Ctrl; an empty string
        // means none.
        QTest::addColumn<QString>("modifiers");
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("restartShown");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("control");
        const int enter = int(FormKey::Enter), tab = int(FormKey::Tab), esc = int(FormKey::Escape);
        const int field = int(Control::MaskEdit1), ok = int(Control::BitBtn1), again = int(Control::BitBtn2),
                  exit = int(Control::BitBtn3);
        const int nothing = int(FormKeyOutcome::Kind::Nothing), press = int(FormKeyOutcome::Kind::Press),
                  focus = int(FormKeyOutcome::Kind::Focus);
        // Enter presses the focused button, and in the field it presses OK. Showing the restart
        // button does not change that, as the next row checks.
        QTest::newRow("Enter in the field guesses") << enter << "" << field << false << press << ok;
        QTest::newRow("Enter under the restart button still guesses") << enter << "" << field << true << press << ok;
        QTest::newRow("Enter on the restart button restarts") << enter << "" << again << true << press << again;
        QTest::newRow("Enter on the exit button exits") << enter << "" << exit << false << press << exit;
        QTest::newRow("Enter on OK under the restart button guesses") << enter << "" << ok << true << press << ok;
        QTest::newRow("Shift+Enter does nothing") << enter << "S" << field << false << nothing << field;
        QTest::newRow("Ctrl+Enter does nothing") << enter << "C" << exit << false << nothing << field;
        // The Tab order is field, OK, restart, exit and round again, with Shift+Tab going
        // backwards. The restart button drops out while hidden: from OK, Tab leads to exit when it
        // is hidden and to restart when it is shown.
        QTest::newRow("Tab from the field") << tab << "" << field << false << focus << ok;
        QTest::newRow("Tab skips the hidden restart button") << tab << "" << ok << false << focus << exit;
        QTest::newRow("Tab reaches the shown restart button") << tab << "" << ok << true << focus << again;
        QTest::newRow("Tab from the exit button comes round") << tab << "" << exit << false << focus << field;
        QTest::newRow("Shift+Tab goes back to the exit button") << tab << "S" << field << false << focus << exit;
        QTest::newRow("Shift+Tab back to the restart button") << tab << "S" << exit << true << focus << again;
        QTest::newRow("Shift+Tab past the hidden restart button") << tab << "S" << exit << false << focus << ok;
        QTest::newRow("Ctrl+Tab does nothing") << tab << "C" << field << false << nothing << field;
        QTest::newRow("Esc does nothing") << esc << "" << field << false << nothing << field;
    }
    void mainFormKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, modifiers);
        QFETCH(int, focused);
        QFETCH(bool, restartShown);
        QFETCH(int, kind);
        QFETCH(int, control);
        const KeyModifiers held{.shift = modifiers.contains(u'S'), .ctrl = modifiers.contains(u'C')};
        // The table carries the enums as int, so they are cast back here before the call.
        const FormKeyOutcome outcome = MainFormRules::key(FormKey(key), held, Control(focused), restartShown);
        QCOMPARE(int(outcome.kind), kind);
        // When nothing is to be done the control has no meaning and is not compared. The
        // Ctrl+Enter row, for one, lists the field although the exit button is focused.
        if (outcome.kind != FormKeyOutcome::Kind::Nothing)
            QCOMPARE(int(outcome.control), control);
    }

    void aboutFormCloses()
    {
        // Escape and Enter swap roles between the forms: Escape closes this one but does nothing
        // on the main form, while Enter does nothing here.
        QVERIFY(AboutFormRules::closesOnKey(FormKey::Escape));
        QVERIFY(!AboutFormRules::closesOnKey(FormKey::Enter));
        QVERIFY(!AboutFormRules::closesOnKey(FormKey::Other));
        QVERIFY(!AboutFormRules::closesOnKey(FormKey::Tab));
        QVERIFY(AboutFormRules::closesOnPress(false));
        QVERIFY(!AboutFormRules::closesOnPress(true));
    }
};

// Supplies a main function without an application object, which is enough because these tests need
// neither windows nor an event loop.
QTEST_APPLESS_MAIN(TestFormRules)
#include "tst_FormRules.moc"
