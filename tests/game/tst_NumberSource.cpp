// The generator's seeding from the clock and its sequence.
#include "FakeServices.h"
#include "NumberSource.h"

#include <QTest>

class TestNumberSource : public QObject {
    Q_OBJECT

private slots:
    void seedIsMillisecondsSinceMidnight_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("ms");
        QTest::addColumn<uint>("state");
        QTest::newRow("midnight") << 0 << 0 << 0 << 0 << 0u;
        QTest::newRow("10:20:30.123") << 10 << 20 << 30 << 123 << 37230123u;
        QTest::newRow("last millisecond of the day") << 23 << 59 << 59 << 999 << 86399999u;
    }
    void seedIsMillisecondsSinceMidnight()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(int, ms);
        QFETCH(uint, state);
        FakeClock clock;
        clock.now = {hour, minute, second, ms};
        NumberSource source;
        source.setState(12345);
        source.SeedFromClock(clock);
        QCOMPARE(source.state(), state);
    }

    // Expected values computed separately from the recurrence
    // state = state * 134775813 + 1 (mod 2^32), value = (state * range) >> 32.
    void sequence_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QList<uint>>("values");
        QTest::newRow("seed 37230123") << 37230123u << QList<uint>{999, 366, 766};
        QTest::newRow("seed 0") << 0u << QList<uint>{0, 31, 861};
        QTest::newRow("seed 86399999") << 86399999u << QList<uint>{723, 995};
        QTest::newRow("next state 2^32-1 gives the top value") << 1298181734u << QList<uint>{999};
        QTest::newRow("next state 0 gives the bottom value") << 649090867u << QList<uint>{0};
    }
    void sequence()
    {
        QFETCH(uint, seed);
        QFETCH(QList<uint>, values);
        NumberSource source;
        source.setState(seed);
        QList<uint> drawn;
        for (qsizetype i = 0; i < values.size(); ++i)
            drawn.append(source.Next(1000));
        QCOMPARE(drawn, values);
    }

    void sameMillisecondGivesSameFirstNumber()
    {
        FakeClock clock;
        clock.now = {13, 5, 7, 450};
        NumberSource first, second;
        first.setState(1);
        second.setState(999);
        first.SeedFromClock(clock);
        second.SeedFromClock(clock);
        QCOMPARE(first.Next(1000), second.Next(1000));
    }
};

QTEST_APPLESS_MAIN(TestNumberSource)
#include "tst_NumberSource.moc"
