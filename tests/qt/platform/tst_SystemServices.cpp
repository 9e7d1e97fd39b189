// The system clock and the choice of alert sounds.
#include "SystemAlertSound.h"
#include "SystemClock.h"

#include <QDateTime>
#include <QTest>

// Compares the system clock with Qt's own UTC time and checks the table from alert types to sound
// names. The clock can't be predicted, so its reading is taken between two readings of Qt's and
// must lie between them.
class TestSystemServices : public QObject {
    Q_OBJECT

private slots:
    void clockGivesTheUtcTimeOfDay()
    {
        const auto msOfDay = [](const QTime &t) { return t.msecsSinceStartOfDay(); };
        const int before = msOfDay(QDateTime::currentDateTimeUtc().time());
        const TimeOfDay t = systemClock().utcTimeOfDay();
        const int after = msOfDay(QDateTime::currentDateTimeUtc().time());
        // At midnight the milliseconds start again from 0, and the order of the readings means
        // nothing.
        if (after < before)
            QSKIP("midnight passed during the test");
        // For 10:20:30.123 this is 37230 * 1000 + 123 = 37230123.
        const int now = ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.milliseconds;
        QVERIFY2(before <= now && now <= after,
                 qPrintable(QStringLiteral("%1 not in %2..%3").arg(now).arg(before).arg(after)));
    }

    // The second hex digit picks the sound and the lowest is ignored: 0x31 and 0x32 both have 3
    // there and give the warning. 0xFFFFFFFF has more bits set than any single icon and falls back
    // to the bell.
    void soundsFollowTheIconBits_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QString>("sound");
        QTest::newRow("default alert") << 0x00u << "bell";
        QTest::newRow("hit, no icon") << 0x01u << "bell";
        QTest::newRow("higher, exclamation") << 0x31u << "dialog-warning";
        QTest::newRow("lower, exclamation") << 0x32u << "dialog-warning";
        QTest::newRow("hand") << 0x10u << "dialog-error";
        QTest::newRow("question") << 0x20u << "dialog-question";
        QTest::newRow("asterisk") << 0x40u << "dialog-information";
        QTest::newRow("simple beep 0xFFFFFFFF") << 0xFFFFFFFFu << "bell";
    }
    void soundsFollowTheIconBits()
    {
        QFETCH(uint, type);
        QFETCH(QString, sound);
        QCOMPARE(QString::fromLatin1(SystemAlertSound::soundNameFor(type)), sound);
    }
};

QTEST_APPLESS_MAIN(TestSystemServices)
#include "tst_SystemServices.moc"
