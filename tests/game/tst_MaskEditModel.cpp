// The number field's editing model, as tables of operation sequences.
//
// Operations are written as a string: a plain character is typed; <BS>,
// <DEL>, <ESC>, <LEFT>, <RIGHT>, <HOME>, <END> are keys, <S-LEFT>, <S-RIGHT>,
// <S-HOME>, <S-END> extend the selection, <ALL> selects all, <PASTE:..> pastes the text after
// the colon, <CUT> cuts. Each row starts from "000" set by the program and
// entered by keyboard, so all three positions are selected.
#include "MaskEditModel.h"

#include <QTest>

namespace {
struct Outcome {
    int refusals = 0;
    QString cut;
};

Outcome apply(MaskEditModel &model, const QString &ops)
{
    Outcome outcome;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        if (ops[i] != u'<') {
            if (!model.typeChar(ops[i].unicode()))
                ++outcome.refusals;
            continue;
        }
        const qsizetype close = ops.indexOf(u'>', i);
        const QString op = ops.mid(i + 1, close - i - 1);
        i = close;
        if (op == u"BS") model.backspace();
        else if (op == u"DEL") model.deleteSelection();
        else if (op == u"ESC") model.restore();
        else if (op == u"LEFT") model.moveLeft(false);
        else if (op == u"RIGHT") model.moveRight(false);
        else if (op == u"S-LEFT") model.moveLeft(true);
        else if (op == u"S-RIGHT") model.moveRight(true);
        else if (op == u"HOME") model.moveHome(false);
        else if (op == u"END") model.moveEnd(false);
        else if (op == u"S-HOME") model.moveHome(true);
        else if (op == u"S-END") model.moveEnd(true);
        else if (op == u"ALL") model.selectAll();
        else if (op == u"CUT") outcome.cut += QString::fromStdString(model.cut());
        else if (op.startsWith(u"PASTE:")) {
            if (!model.paste(op.mid(6).toStdString()))
                ++outcome.refusals;
        } else
            qFatal("unknown operation %s", qPrintable(op));
    }
    return outcome;
}
}  // namespace

class TestMaskEditModel : public QObject {
    Q_OBJECT

private slots:
    void editing_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");

        QTest::newRow("nothing typed") << "" << "000" << "000" << 0 << 0 << 3;
        QTest::newRow("digit over the selection") << "5" << "5  " << "5" << 0 << 1 << 1;
        QTest::newRow("4 then 2") << "42" << "42 " << "42" << 0 << 2 << 1;
        QTest::newRow("three digits, cursor after the end") << "123" << "123" << "123" << 0 << 3 << 0;
        QTest::newRow("fourth digit is refused") << "1234" << "123" << "123" << 1 << 3 << 0;
        QTest::newRow("letter over the selection blanks it") << "a" << "   " << "" << 1 << 0 << 1;
        QTest::newRow("blank over the selection blanks it") << " " << "   " << "" << 1 << 0 << 1;
        QTest::newRow("letter on one position changes nothing") << "4a" << "4  " << "4" << 1 << 1 << 1;
        QTest::newRow("1, move on, 2 leaves an inner blank")
            << "1<RIGHT>2" << "1 2" << "1 2" << 0 << 3 << 0;
        QTest::newRow("leading blank") << "<HOME><DEL><RIGHT>5" << " 50" << " 50" << 0 << 2 << 1;
        QTest::newRow("blank, 5, blank") << "<DEL>" "<RIGHT>5<DEL>" << " 5 " << " 5" << 0 << 2 << 1;
        QTest::newRow("two blanks and 7") << "<DEL><END><LEFT>7" << "  7" << "  7" << 0 << 3 << 0;
        QTest::newRow("backspace blanks the position before the cursor")
            << "12<BS>" << "1  " << "1" << 0 << 1 << 1;
        QTest::newRow("backspace from the second position blanks the first")
            << "1<BS>" << "   " << "" << 0 << 0 << 1;
        QTest::newRow("backspace at the first position does nothing")
            << "<HOME><BS>" << "000" << "000" << 0 << 0 << 1;
        QTest::newRow("backspace blanks a selection") << "<BS>" << "   " << "" << 0 << 0 << 1;
        QTest::newRow("delete blanks the position at the cursor")
            << "<HOME><RIGHT><DEL>" << "0 0" << "0 0" << 0 << 1 << 1;
        QTest::newRow("delete after the end does nothing") << "<END><DEL>" << "000" << "000" << 0 << 3 << 0;
        QTest::newRow("escape restores the set text") << "12<ESC>" << "000" << "000" << 0 << 0 << 3;
        QTest::newRow("shift extends, typing blanks the selection first")
            << "<HOME><S-RIGHT>7" << "7 0" << "7 0" << 0 << 1 << 1;
        // The position at a bare caret shows selected, so extending starts
        // from it and every step shows.
        QTest::newRow("home, shift+right takes two positions") << "<HOME><S-RIGHT>" << "000" << "000" << 0 << 0 << 2;
        QTest::newRow("home, shift+right twice takes all") << "<HOME><S-RIGHT><S-RIGHT>" << "000" << "000" << 0 << 0 << 3;
        QTest::newRow("end, shift+left twice") << "<END><S-LEFT><S-LEFT>" << "000" << "000" << 0 << 1 << 2;
        QTest::newRow("end, shift+left three times")
            << "<END><S-LEFT><S-LEFT><S-LEFT>" << "000" << "000" << 0 << 0 << 3;
        QTest::newRow("shift+left from the second position extends")
            << "<HOME><RIGHT><S-LEFT>" << "000" << "000" << 0 << 0 << 2;
        QTest::newRow("shift+left then shift+right shrinks back")
            << "<END><S-LEFT><S-LEFT><S-RIGHT>" << "000" << "000" << 0 << 2 << 1;
        QTest::newRow("shift+home from the second position")
            << "<HOME><RIGHT><S-HOME>" << "000" << "000" << 0 << 0 << 2;
        QTest::newRow("shift+home from the end") << "<END><S-HOME>" << "000" << "000" << 0 << 0 << 3;
        QTest::newRow("shift+end from the second position")
            << "<HOME><RIGHT><S-END>" << "000" << "000" << 0 << 1 << 2;
        QTest::newRow("shift+end, then a digit") << "<HOME><RIGHT><S-END>4" << "04 " << "04" << 0 << 2 << 1;
        QTest::newRow("left collapses a selection to its start") << "<LEFT>" << "000" << "000" << 0 << 0 << 1;
        QTest::newRow("right collapses a selection to its end") << "<RIGHT>" << "000" << "000" << 0 << 3 << 0;
        QTest::newRow("paste digits over the selection") << "<PASTE:42>" << "42 " << "42" << 0 << 2 << 1;
        QTest::newRow("paste overwrites from the cursor")
            << "1<PASTE:99>" << "199" << "199" << 0 << 3 << 0;
        QTest::newRow("paste of a letter is refused") << "<PASTE:4a>" << "000" << "000" << 1 << 0 << 3;
        QTest::newRow("paste of a blank blanks its position") << "<PASTE:4 >" << "4  " << "4" << 0 << 2 << 1;
        QTest::newRow("paste that does not fit is refused")
            << "1<PASTE:999>" << "1  " << "1" << 1 << 1 << 1;
        QTest::newRow("paste of nothing changes nothing") << "<PASTE:>" << "000" << "000" << 0 << 0 << 3;
        QTest::newRow("cut blanks the selection") << "<CUT>" << "   " << "" << 0 << 0 << 1;
    }
    void editing()
    {
        QFETCH(QString, ops);
        QFETCH(QString, display);
        QFETCH(QString, text);
        QFETCH(int, refusals);
        QFETCH(int, selStart);
        QFETCH(int, selLength);

        MaskEditModel model;
        model.setText("000");
        model.focusIn(true);
        const Outcome outcome = apply(model, ops);
        QCOMPARE(QString::fromStdString(model.displayText()), display);
        QCOMPARE(QString::fromStdString(model.text()), text);
        QCOMPARE(outcome.refusals, refusals);
        QCOMPARE(model.selection().start, selStart);
        QCOMPARE(model.selection().length(), selLength);
    }

    void cutReturnsTheSelectedPositions()
    {
        MaskEditModel model;
        model.setText("123");
        model.select(1, 3);
        QCOMPARE(model.cut(), std::string("23"));
        QCOMPARE(model.displayText(), std::string("1  "));
    }

    void setTextFillsFromTheLeft_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("display");
        QTest::newRow("three digits") << "000" << "000";
        QTest::newRow("short text") << "5" << "5  ";
        QTest::newRow("inner blank kept") << "1 2" << "1 2";
        QTest::newRow("non-digits become blanks") << "a7" << " 7 ";
        QTest::newRow("too long is cut") << "98765" << "987";
        QTest::newRow("empty") << "" << "   ";
    }
    void setTextFillsFromTheLeft()
    {
        QFETCH(QString, given);
        QFETCH(QString, display);
        MaskEditModel model;
        model.setText(given.toStdString());
        QCOMPARE(QString::fromStdString(model.displayText()), display);
        QVERIFY(!model.isModified());
    }

    void escapeRestoresTheTextAtFocus()
    {
        MaskEditModel model;
        model.setText("000");
        model.typeChar(U'4');   // an edit before the focus left
        model.focusIn(true);    // the restore point is the text on entering
        model.typeChar(U'9');
        QVERIFY(model.isModified());
        QVERIFY(model.restore());
        QCOMPARE(model.displayText(), std::string("400"));
        QVERIFY(!model.restore());  // nothing left to restore
    }
};

QTEST_APPLESS_MAIN(TestMaskEditModel)
#include "tst_MaskEditModel.moc"
