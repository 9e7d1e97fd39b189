// The generator's seeding from the clock and its sequence.
#include "Check.h"
#include "FakeServices.h"
#include "NumberSource.h"

#include <cstdint>
#include <vector>

// Checks the generator in two stages: how a clock reading becomes its state, and which numbers
// follow from a state. The first and third cases put a known state in before seeding, so they also
// show that seeding replaces the old state. The second skips the clock and sets the state
// directly, which ties its expected numbers to the recurrence alone.
TEST_CASE("seed is the milliseconds since midnight")
{
    // The state is ((hour * 60 + minute) * 60 + second) * 1000 + ms, so 10:20:30.123 gives 37230
    // seconds and 37230123.
    struct Row {
        std::string name;
        int hour, minute, second, ms;
        std::uint32_t state;
    };
    const Row rows[] = {
        {"midnight", 0, 0, 0, 0, 0u},
        {"10:20:30.123", 10, 20, 30, 123, 37230123u},
        {"last millisecond of the day", 23, 59, 59, 999, 86399999u},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        FakeClock clock;
        clock.now = {row.hour, row.minute, row.second, row.ms};
        NumberSource source;
        // Without a nonzero state here, the midnight row would pass even if seeding did nothing.
        source.setState(12345);
        source.SeedFromClock(clock);
        CHECK(source.state() == row.state);
    }
}

// Expected values computed separately from the recurrence
// state = state * 134775813 + 1 (mod 2^32), value = (state * range) >> 32.
TEST_CASE("sequence")
{
    struct Row {
        std::string name;
        std::uint32_t seed;
        std::vector<std::uint32_t> values;
    };
    // From seed 0 the states are 1 and then 134775814, and 134775814 * 1000 / 2^32 is 31.4, hence
    // 0 and 31.
    const Row rows[] = {
        {"seed 37230123", 37230123u, {999, 366, 766}},
        {"seed 0", 0u, {0, 31, 861}},
        {"seed 86399999", 86399999u, {723, 995}},
        {"next state 2^32-1 gives the top value", 1298181734u, {999}},
        {"next state 0 gives the bottom value", 649090867u, {0}},
    };
    for (const Row &row : rows) {
        INFO("row: ", row.name);
        NumberSource source;
        source.setState(row.seed);
        std::vector<std::uint32_t> drawn;
        // One source serves the whole row, so each value depends on the draws before it.
        for (std::size_t i = 0; i < row.values.size(); ++i)
            drawn.push_back(source.Next(1000));
        CHECK(drawn == row.values);
    }
}

TEST_CASE("the same millisecond gives the same first number")
{
    FakeClock clock;
    clock.now = {13, 5, 7, 450};
    NumberSource first, second;
    // Different starting states show that nothing of them survives the seeding.
    first.setState(1);
    second.setState(999);
    first.SeedFromClock(clock);
    second.SeedFromClock(clock);
    CHECK(first.Next(1000) == second.Next(1000));
}
