// The four operations of the game, driven through a recording fake window.
#include "Check.h"
#include "EventHandler.h"
#include "FakeServices.h"
#include "Messages.h"
#include "GuessGame.h"
#include "GuessRules.h"
#include "IntegerText.h"
#include "NumberSource.h"

#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {
// 10:20:30.123 seeds 37230123, whose sequence starts 999, 366, 766.
constexpr TimeOfDay SeedTime{10, 20, 30, 123};

// One game with its fakes, seeded so that the first draw hides 999.
struct Fixture {
    GuessGame game;
    FakeWindow window;
    FakeSound sound;
    FakeClock clock;
    NumberSource numbers;
    // Declared last because members are initialised in order of declaration and this one is built
    // from the five above.
    GuessRules rules{game, window, sound, clock, numbers};

    Fixture()
    {
        // The clock has to be set before the draw, which takes its seed from it: 10:20:30.123 is
        // 37,230 seconds and 123 milliseconds, giving 37230123.
        clock.now = SeedTime;
        rules.resetCounter();
        rules.drawHiddenNumber();
        // Drops the entries made by the set-up, so that a test's expected log lists only what its
        // own calls did.
        window.log.clear();
    }
    void guess(const std::string &text)
    {
        // Assigned directly, as if typed, so it leaves no entry in the log.
        window.field = text;
        rules.evaluate();
    }
};
}  // namespace

TEST_CASE("resetting the counter shows zero")
{
    GuessGame game;
    // Starts away from zero, so that the check below proves a reset and not just an initial value.
    game.AttemptCount = 7;
    FakeWindow window;
    FakeSound sound;
    FakeClock clock;
    NumberSource numbers;
    // A temporary is enough, because the results are read from the game and the window.
    GuessRules(game, window, sound, clock, numbers).resetCounter();
    CHECK(game.AttemptCount == 0);
    CHECK(window.log == Log{"caption Label4 0"});
}

TEST_CASE("a draw reseeds and sets only the hidden number")
{
    Fixture f;
    f.game.AttemptCount = 4;
    // Moves the generator off the fixture's sequence; the 0 drawn below must then come from the
    // clock's new seed.
    f.numbers.setState(5);
    f.clock.now = {0, 0, 0, 0};  // seed 0 draws 0
    f.rules.drawHiddenNumber();
    CHECK(f.game.SecretNumber == 0);
    CHECK(f.game.SecretText == "0");
    CHECK(f.game.AttemptCount == 4);
    CHECK(f.window.log == Log{"caption Label1 0"});
    CHECK(f.sound.beeps.empty());
}

TEST_CASE("evaluate judges the guess")
{
    struct Row {
        std::string name;
        std::string field;
        int guess;
        std::string message;
        unsigned beep;
        bool solved;
    };
    // The hidden number is 999 in each row, so no three-digit guess can be too high; that answer
    // has its own test with a hidden 0. Leading zeros and a leading blank are read as part of a
    // valid number: "000" is 0 and " 98" is 98.
    const Row rows[] = {
        {"hit", "999", 999, Messages::Hit, 0x01u, true},
        {"lower", "5", 5, Messages::Lower, 0x32u, false},
        {"lower, zero", "000", 0, Messages::Lower, 0x32u, false},
        {"lower, leading blank", " 98", 98, Messages::Lower, 0x32u, false},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        // A new game for each row keeps the attempt count at 1 and the list of beeps at one entry.
        Fixture f;
        f.guess(row.field);
        CHECK(f.game.AttemptCount == 1);
        CHECK(f.game.LastGuess == row.guess);
        CHECK(f.window.label4 == "1");
        CHECK(f.window.label2 == row.message);
        CHECK(f.sound.beeps == std::vector<unsigned>{row.beep});
        CHECK(f.window.label1Visible == row.solved);
        CHECK(f.window.bitBtn2Visible == row.solved);
        CHECK(f.window.log.back() == "focus MaskEdit1");
    }
}

TEST_CASE("a higher guess")
{
    Fixture f;
    f.clock.now = {0, 0, 0, 0};  // hides 0
    f.rules.drawHiddenNumber();
    f.guess("1");
    CHECK(f.window.label2 == Messages::Higher);
    CHECK(f.sound.beeps == std::vector<unsigned>{0x31});
}

TEST_CASE("the hit runs in order")
{
    Fixture f;
    f.guess("999");
    // The count is shown before the verdict and the focus returns to the field last. The hit only
    // makes Label1 visible, since its caption was already set by the draw.
    CHECK(f.window.log == Log{"caption Label4 1", std::string("caption Label2 ") + Messages::Hit, "show Label1",
                              "show BitBtn2", "focus MaskEdit1"});
    CHECK(f.window.label1 == "999");
}

// The conversion error leaves the rules for the event runner, which shows it:
// thrown where there are exceptions, raised for the runner where there are
// none (the web page's module).
TEST_CASE("an unreadable field counts the attempt and stops")
{
    struct Row {
        std::string name;
        std::string field;
    };
    const Row rows[] = {
        {"all blank", ""},
        {"blank between digits", "1 2"},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        Fixture f;
        // A valid guess first sets LastGuess to 5 and the count to 1, so the checks at the end can
        // tell what the failed guess changed.
        f.guess("5");
        f.window.log.clear();
        f.sound.beeps.clear();
        const std::string expected = "'" + row.field + "' is not a valid integer value";
#if defined(__cpp_exceptions)
        // Without this flag, an evaluate that threw nothing would skip the catch block and its
        // check unnoticed.
        bool thrown = false;
        try {
            f.guess(row.field);
        } catch (const ConvertError &error) {
            thrown = true;
            CHECK(std::string(error.what()) == expected);
        }
        CHECK_MESSAGE(thrown, "no conversion error");
#else
        struct Recorder : ExceptionReport {
            std::vector<std::string> reported;
            void reportException(const std::string &message) override { reported.push_back(message); }
        } report;
        // Without unwinding, evaluate must return by itself after raising the failure; the runner
        // then delivers the message and returns false.
        CHECK_FALSE(runEventHandler([&] { f.guess(row.field); }, report));
        CHECK(report.reported == std::vector<std::string>{expected});
#endif
        // The attempt is counted and shown before the text is converted, so a failed conversion
        // still raises the count from 1 to 2.
        CHECK(f.game.AttemptCount == 2);
        CHECK(f.game.LastGuess == 5);
        CHECK(f.window.log == Log{"caption Label4 2"});  // no message, no focus move
        CHECK(f.sound.beeps.empty());
        CHECK(f.game.SecretNumber == 999);
    }
}

TEST_CASE("evaluating after a hit keeps counting")
{
    Fixture f;
    f.guess("999");
    f.guess("999");
    // A hit does not lock the game: 5 is still judged against 999, and the message and beep change
    // to those for a lower guess.
    f.guess("5");
    CHECK(f.game.AttemptCount == 3);
    CHECK(f.sound.beeps == std::vector<unsigned>{0x01, 0x01, 0x32});
    CHECK(f.window.label2 == Messages::Lower);
    CHECK(f.window.bitBtn2Visible);  // only a restart hides it
}

TEST_CASE("a draw in the solved state keeps the state")
{
    Fixture f;
    f.guess("999");
    f.clock.now = {0, 0, 0, 0};
    // Only the number and its caption change. The label stays visible and now reads 0, while the
    // hit message and the count of 1 remain from the earlier guess.
    f.rules.drawHiddenNumber();
    CHECK(f.window.label1 == "0");
    CHECK(f.window.label1Visible);
    CHECK(f.window.bitBtn2Visible);
    CHECK(f.window.label2 == Messages::Hit);
    CHECK(f.game.AttemptCount == 1);
}

TEST_CASE("a restart continues the sequence and cleans up")
{
    Fixture f;
    f.guess("999");
    f.window.log.clear();
    f.clock.now = {1, 2, 3, 4};  // a restart must not reseed
    f.rules.restart();
    // The second number of the sequence seeded in the fixture, which shows that the new clock time
    // was not used.
    CHECK(f.game.SecretNumber == 366);
    CHECK(f.game.SecretText == "366");
    CHECK(f.game.AttemptCount == 0);
    CHECK(f.window.log == Log{"caption BitBtn1 OK", std::string("caption Label2 ") + Messages::Prompt,
                              "caption Label1 366", "hide Label1", "field 000", "caption Label4 0",
                              "hide BitBtn2"});
    // No guess is needed between restarts; each one takes the next number, here the third.
    f.rules.restart();
    CHECK(f.game.SecretNumber == 766);
}
