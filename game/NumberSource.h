// The game's pseudo-random generator: a 32-bit linear congruential sequence
// seeded from the time of day, so two starts in the same millisecond agree.
#pragma once

#include <cstdint>

class Clock;

class NumberSource {
public:
    // The one generator the program uses.
    static NumberSource &process();

    // State becomes the milliseconds since UTC midnight (0..86'399'999).
    void SeedFromClock(const Clock &clock);
    // Advances the state and returns a value in 0..range-1 (0 for range 0).
    std::uint32_t Next(std::uint32_t range);

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state; }

private:
    std::uint32_t state_ = 0;
};
