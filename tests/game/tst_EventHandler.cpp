// How every front end runs its event handlers: what an exception leaving one
// makes the error box show, and that nothing else escapes; in a build
// without exceptions (the web page's module), what a handler raises.
#include "Check.h"
#include "EventHandler.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Runs small handlers through runEventHandler and collects, in order, the messages it hands to the
// report object. The runner's result is true when the handler finished without a failure and false
// otherwise. With exceptions, a handler fails by throwing; without them it calls raiseFailure, and
// the message waits until the handler has returned. The box text is tested apart, as a plain
// function from string to string.
struct Recorder : ExceptionReport {
    std::vector<std::string> reported;
    void reportException(const std::string &message) override { reported.push_back(message); }
};
}  // namespace

TEST_CASE("the error box's text")
{
    struct Row {
        std::string name;
        std::string message, shown;
    };
    // The last characters lie on both sides of '.' (0x2E): a blank and '!' come before it and get
    // no stop, '/' (0x2F) comes just after and gets one. In UTF-8 the Cyrillic row ends in byte
    // 0xB0, which counts as higher only when read as unsigned.
    const Row rows[] = {
        {"plain", "'' is not a valid integer value", "'' is not a valid integer value."},
        {"empty", "", ""},
        {"ends in a full stop", "Done.", "Done."},
        {"ends in !", "Stop!", "Stop!"},
        {"ends in a blank", "Trailing ", "Trailing "},
        {"ends in a letter after a stop", "v1.0", "v1.0."},
        {"ends in /", "a/b/", "a/b/."},
        {"Cyrillic", "Ошибка", "Ошибка."},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        CHECK(exceptionBoxText(row.message) == row.shown);
    }
}

#if defined(__cpp_exceptions)
TEST_CASE("thrown messages are reported")
{
    Recorder record;
    CHECK_FALSE(runEventHandler([] { throw std::runtime_error("Broken"); }, record));
    // An int carries no text, so the fixed message stands in for it.
    CHECK_FALSE(runEventHandler([] { throw 42; }, record));
    CHECK(runEventHandler([] {}, record));
    CHECK(record.reported == std::vector<std::string>{"Broken", "Unknown exception"});
}

TEST_CASE("a failing report escapes nothing")
{
    struct FailingReport : ExceptionReport {
        void reportException(const std::string &) override { throw std::runtime_error("no box"); }
    };
    // Shows that the handler was really entered; a runner that returned false without calling it
    // would otherwise pass.
    bool ran = false;
    FailingReport failing;
    CHECK_FALSE(runEventHandler(
        [&] {
            ran = true;
            throw std::runtime_error("Broken");
        },
        failing));
    CHECK(ran);
}
#else
TEST_CASE("raised failures are reported once the handler returns")
{
    Recorder record;
    std::vector<std::string> steps;
    CHECK_FALSE(runEventHandler(
        [&] {
            raiseFailure("Broken");
            steps.push_back("after the failure");  // no unwinding: the handler stops by itself
            CHECK(record.reported.empty());
        },
        record));
    CHECK(steps == std::vector<std::string>{"after the failure"});
    // The first run must have used up its failure, or this empty handler would report "Broken" a
    // second time.
    CHECK(runEventHandler([] {}, record));
    CHECK(record.reported == std::vector<std::string>{"Broken"});
}

TEST_CASE("the first failure raised counts, each runner its own")
{
    Recorder record;
    CHECK_FALSE(runEventHandler(
        [&] {
            raiseFailure("first");
            raiseFailure("second");
        },
        record));
    CHECK(record.reported == std::vector<std::string>{"first"});

    record.reported.clear();
    // Starts as true so that the false checked below can only come from the nested run.
    bool inner = true;
    CHECK_FALSE(runEventHandler(
        [&] {
            // The nested runner reports at its own end, hence before the outer one, and leaves the
            // outer runner free to take "outer" as its first failure.
            inner = runEventHandler([] { raiseFailure("inner"); }, record);
            raiseFailure("outer");
        },
        record));
    CHECK_FALSE(inner);
    CHECK(record.reported == std::vector<std::string>{"inner", "outer"});
}

TEST_CASE("a failure raised outside a handler goes nowhere")
{
    // With no runner active the message must be dropped, not kept and charged to the next handler.
    raiseFailure("nobody runs");
    Recorder record;
    CHECK(runEventHandler([] {}, record));
    CHECK(record.reported.empty());
}
#endif
