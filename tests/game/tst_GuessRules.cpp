// The four operations of the game, driven through a recording fake window.
#include "FakeServices.h"
#include "Messages.h"
#include "GuessGame.h"
#include "GuessRules.h"
#include "IntegerText.h"
#include "NumberSource.h"

#include <QTest>

using Log = std::vector<std::string>;

namespace {
// 10:20:30.123 seeds 37230123, whose sequence starts 999, 366, 766.
constexpr TimeOfDay SeedTime{10, 20, 30, 123};
}  // namespace

// One game with its fakes, seeded so that the first draw hides 999.
struct Fixture {
    GuessGame game;
    FakeWindow window;
    FakeSound sound;
    FakeClock clock;
    NumberSource numbers;
    GuessRules rules{game, window, sound, clock, numbers};

    Fixture()
    {
        clock.now = SeedTime;
        rules.resetCounter();
        rules.drawHiddenNumber();
        window.log.clear();
    }
    void guess(const std::string &text)
    {
        window.field = text;
        rules.evaluate();
    }
};

class TestGuessRules : public QObject {
    Q_OBJECT

private slots:
    void resetCounterShowsZero()
    {
        GuessGame game;
        game.AttemptCount = 7;
        FakeWindow window;
        FakeSound sound;
        FakeClock clock;
        NumberSource numbers;
        GuessRules(game, window, sound, clock, numbers).resetCounter();
        QCOMPARE(game.AttemptCount, 0);
        QCOMPARE(window.log, (Log{"caption Label4 0"}));
    }

    void drawReseedsAndSetsOnlyTheHiddenNumber()
    {
        Fixture f;
        f.game.AttemptCount = 4;
        f.numbers.setState(5);
        f.clock.now = {0, 0, 0, 0};  // seed 0 draws 0
        f.rules.drawHiddenNumber();
        QCOMPARE(f.game.SecretNumber, 0);
        QCOMPARE(f.game.SecretText, std::string("0"));
        QCOMPARE(f.game.AttemptCount, 4);
        QCOMPARE(f.window.log, (Log{"caption Label1 0"}));
        QVERIFY(f.sound.beeps.empty());
    }

    void evaluateJudgesTheGuess_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<uint>("beep");
        QTest::addColumn<bool>("solved");
        QTest::newRow("hit") << QByteArray("999") << QByteArray(Messages::Hit) << 0x01u << true;
        QTest::newRow("lower") << QByteArray("5") << QByteArray(Messages::Lower) << 0x32u << false;
        QTest::newRow("lower, zero") << QByteArray("000") << QByteArray(Messages::Lower) << 0x32u
                                     << false;
        QTest::newRow("lower, leading blank") << QByteArray(" 98") << QByteArray(Messages::Lower)
                                              << 0x32u << false;
    }
    void evaluateJudgesTheGuess()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, message);
        QFETCH(uint, beep);
        QFETCH(bool, solved);
        Fixture f;
        f.guess(field.toStdString());
        QCOMPARE(f.game.AttemptCount, 1);
        QCOMPARE(f.game.LastGuess, StrToInt(field.toStdString()));
        QCOMPARE(f.window.label4, std::string("1"));
        QCOMPARE(QByteArray::fromStdString(f.window.label2), message);
        QCOMPARE(f.sound.beeps, std::vector<unsigned>{beep});
        QCOMPARE(f.window.label1Visible, solved);
        QCOMPARE(f.window.bitBtn2Visible, solved);
        QCOMPARE(f.window.log.back(), std::string("focus MaskEdit1"));
    }

    void higherGuess()
    {
        Fixture f;
        f.clock.now = {0, 0, 0, 0};  // hides 0
        f.rules.drawHiddenNumber();
        f.guess("1");
        QCOMPARE(f.window.label2, std::string(Messages::Higher));
        QCOMPARE(f.sound.beeps, std::vector<unsigned>{0x31});
    }

    void hitRunsInOrder()
    {
        Fixture f;
        f.guess("999");
        QCOMPARE(f.window.log, (Log{"caption Label4 1", std::string("caption Label2 ") + Messages::Hit,
                                    "show Label1", "show BitBtn2", "focus MaskEdit1"}));
        QCOMPARE(f.window.label1, std::string("999"));
    }

    void unreadableFieldCountsTheAttemptAndStops_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("all blank") << QByteArray("");
        QTest::newRow("blank between digits") << QByteArray("1 2");
    }
    void unreadableFieldCountsTheAttemptAndStops()
    {
        QFETCH(QByteArray, field);
        Fixture f;
        f.guess("5");
        f.window.log.clear();
        f.sound.beeps.clear();
        try {
            f.guess(field.toStdString());
            QFAIL("no conversion error");
        } catch (const ConvertError &error) {
            QCOMPARE(QByteArray(error.what()), "'" + field + "' is not a valid integer value");
        }
        QCOMPARE(f.game.AttemptCount, 2);
        QCOMPARE(f.game.LastGuess, 5);
        QCOMPARE(f.window.log, (Log{"caption Label4 2"}));  // no message, no focus move
        QVERIFY(f.sound.beeps.empty());
        QCOMPARE(f.game.SecretNumber, 999);
    }

    void evaluatingAfterAHitKeepsCounting()
    {
        Fixture f;
        f.guess("999");
        f.guess("999");
        f.guess("5");
        QCOMPARE(f.game.AttemptCount, 3);
        QCOMPARE(f.sound.beeps, (std::vector<unsigned>{0x01, 0x01, 0x32}));
        QCOMPARE(f.window.label2, std::string(Messages::Lower));
        QVERIFY(f.window.bitBtn2Visible);  // only a restart hides it
    }

    void drawInSolvedStateKeepsTheState()
    {
        Fixture f;
        f.guess("999");
        f.clock.now = {0, 0, 0, 0};
        f.rules.drawHiddenNumber();
        QCOMPARE(f.window.label1, std::string("0"));
        QVERIFY(f.window.label1Visible);
        QVERIFY(f.window.bitBtn2Visible);
        QCOMPARE(f.window.label2, std::string(Messages::Hit));
        QCOMPARE(f.game.AttemptCount, 1);
    }

    void restartContinuesTheSequenceAndCleansUp()
    {
        Fixture f;
        f.guess("999");
        f.window.log.clear();
        f.clock.now = {1, 2, 3, 4};  // a restart must not reseed
        f.rules.restart();
        QCOMPARE(f.game.SecretNumber, 366);
        QCOMPARE(f.game.SecretText, std::string("366"));
        QCOMPARE(f.game.AttemptCount, 0);
        QCOMPARE(f.window.log,
                 (Log{"caption BitBtn1 OK", std::string("caption Label2 ") + Messages::Prompt,
                      "caption Label1 366", "hide Label1", "field 000", "caption Label4 0",
                      "hide BitBtn2"}));
        f.rules.restart();
        QCOMPARE(f.game.SecretNumber, 766);
    }
};

QTEST_APPLESS_MAIN(TestGuessRules)
#include "tst_GuessRules.moc"
