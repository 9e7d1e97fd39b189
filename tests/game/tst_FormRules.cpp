// The rules between the forms: the main form, activation, and closing.
#include "FormRules.h"

#include <QTest>

namespace {
struct FakeForm {
    const char *name;
};
using Rules = FormRules<FakeForm>;
}  // namespace

class TestFormRules : public QObject {
    Q_OBJECT

private slots:
    void firstFormCreatedIsTheMainForm()
    {
        FakeForm main{"main"}, about{"about"};
        Rules rules;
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
        QVERIFY(rules.focusMovedTo(&main));      // shown at its creation
        QVERIFY(!rules.focusMovedTo(&main));     // focus stays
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
        QCOMPARE(rules.formClosed(&about), Rules::AfterClose::Nothing);  // not active
        rules.focusMovedTo(&about);
        QCOMPARE(rules.formClosed(&about), Rules::AfterClose::ActivateMainForm);
        QCOMPARE(rules.formClosed(&main), Rules::AfterClose::EndProgram);
    }
};

QTEST_APPLESS_MAIN(TestFormRules)
#include "tst_FormRules.moc"
