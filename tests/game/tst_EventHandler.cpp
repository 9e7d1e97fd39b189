// How every front end runs its event handlers: what an exception leaving one
// makes the error box show, and that nothing else escapes.
#include "EventHandler.h"

#include <QTest>

#include <stdexcept>

namespace {
std::vector<std::string> reported;
void record(const std::string &message)
{
    reported.push_back(message);
}
void failToReport(const std::string &)
{
    throw std::runtime_error("no box");
}
}  // namespace

class TestEventHandler : public QObject {
    Q_OBJECT

private slots:
    void init() { reported.clear(); }

    void boxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "'' is not a valid integer value" << "'' is not a valid integer value.";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("ends in a full stop") << "Done." << "Done.";
        QTest::newRow("ends in !") << "Stop!" << "Stop!";
        QTest::newRow("ends in a blank") << "Trailing " << "Trailing ";
        QTest::newRow("ends in a letter after a stop") << "v1.0" << "v1.0.";
        QTest::newRow("ends in /") << "a/b/" << "a/b/.";
        QTest::newRow("Cyrillic") << "Ошибка" << "Ошибка.";
    }
    void boxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(exceptionBoxText(message.toStdString())), shown);
    }

    void thrownMessagesAreReported()
    {
        runEventHandler([] { throw std::runtime_error("Broken"); }, record);
        runEventHandler([] { throw 42; }, record);
        runEventHandler([] {}, record);
        QCOMPARE(reported, (std::vector<std::string>{"Broken", "Unknown exception"}));
    }

    void aFailingReportEscapesNothing()
    {
        bool ran = false;
        runEventHandler([&] { ran = true; throw std::runtime_error("Broken"); }, failToReport);
        QVERIFY(ran);
    }
};

QTEST_APPLESS_MAIN(TestEventHandler)
#include "tst_EventHandler.moc"
