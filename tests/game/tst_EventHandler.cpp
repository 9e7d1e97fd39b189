// How every front end runs its event handlers: what an exception leaving one
// makes the error box show, and that nothing else escapes.
#include "EventHandler.h"

#include <QTest>

#include <stdexcept>

namespace {
struct Recorder : ExceptionReport {
    std::vector<std::string> reported;
    void reportException(const std::string &message) override { reported.push_back(message); }
};
struct FailingReport : ExceptionReport {
    void reportException(const std::string &) override { throw std::runtime_error("no box"); }
};
}  // namespace

class TestEventHandler : public QObject {
    Q_OBJECT

private slots:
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
        Recorder record;
        QVERIFY(!runEventHandler([] { throw std::runtime_error("Broken"); }, record));
        QVERIFY(!runEventHandler([] { throw 42; }, record));
        QVERIFY(runEventHandler([] {}, record));
        QCOMPARE(record.reported, (std::vector<std::string>{"Broken", "Unknown exception"}));
    }

    void aFailingReportEscapesNothing()
    {
        bool ran = false;
        FailingReport failing;
        QVERIFY(!runEventHandler([&] { ran = true; throw std::runtime_error("Broken"); }, failing));
        QVERIFY(ran);
    }
};

QTEST_APPLESS_MAIN(TestEventHandler)
#include "tst_EventHandler.moc"
