// Reading the number field's text as an integer, and writing integers.
#include "IntegerText.h"

#include <QTest>

class TestIntegerText : public QObject {
    Q_OBJECT

private slots:
    void readsDigits_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("000") << QByteArray("000") << 0;
        QTest::newRow("5, trailing blanks removed") << QByteArray("5") << 5;
        QTest::newRow("blank 5") << QByteArray(" 5") << 5;
        QTest::newRow("two blanks 7") << QByteArray("  7") << 7;
        QTest::newRow("42") << QByteArray("42") << 42;
        QTest::newRow("999") << QByteArray("999") << 999;
        QTest::newRow("int32 max") << QByteArray("2147483647") << 2147483647;
    }
    void readsDigits()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        QCOMPARE(StrToInt(text.toStdString()), value);
    }

    void refusesOtherText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("only blanks") << QByteArray("   ");
        QTest::newRow("blank between digits") << QByteArray("1 2");
        QTest::newRow("trailing blank") << QByteArray("5 ");
        QTest::newRow("letter") << QByteArray("5a");
        QTest::newRow("sign") << QByteArray("-5");
        QTest::newRow("int32 max + 1") << QByteArray("2147483648");
        QTest::newRow("far too long") << QByteArray("99999999999999999999999");
    }
    void refusesOtherText()
    {
        QFETCH(QByteArray, text);
        try {
            StrToInt(text.toStdString());
            QFAIL("no conversion error");
        } catch (const ConvertError &error) {
            QCOMPARE(QByteArray(error.what()), "'" + text + "' is not a valid integer value");
        }
    }

    void nulInTheTextKeepsTheMessageWhole()
    {
        try {
            StrToInt(std::string(" 5F\0FF", 6));
            QFAIL("no conversion error");
        } catch (const ConvertError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QString::fromUtf8("' 5F\uFFFDFF' is not a valid integer value"));
        }
    }

    void writesDecimal_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("zero") << 0 << QByteArray("0");
        QTest::newRow("no leading zeros") << 7 << QByteArray("7");
        QTest::newRow("999") << 999 << QByteArray("999");
        QTest::newRow("negative") << -12 << QByteArray("-12");
        QTest::newRow("largest") << 2147483647 << QByteArray("2147483647");
        QTest::newRow("smallest") << (-2147483647 - 1) << QByteArray("-2147483648");
    }
    void writesDecimal()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(IntToStr(value)), text);
    }
};

QTEST_APPLESS_MAIN(TestIntegerText)
#include "tst_IntegerText.moc"
