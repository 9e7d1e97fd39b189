/*
 * Splits the current UTC time of day into hour, minute, second and milliseconds, served through
 * one shared clock object.
 */
#include "SystemClock.h"

#include <chrono>

TimeOfDay SystemClock::utcTimeOfDay() const
{
    using namespace std::chrono;
    // system_clock counts Unix time, whose days are exactly 86'400 s long.
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    // Dropping the whole days leaves at most 86'399'999 ms; a remainder of 3'661'005 becomes
    // 01:01:01.005.
    const auto ms = sinceEpoch.count() % (24LL * 60 * 60 * 1000);
    TimeOfDay t;
    t.milliseconds = static_cast<int>(ms % 1000);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.minute = static_cast<int>(ms / 60'000 % 60);
    t.hour = static_cast<int>(ms / 3'600'000);
    return t;
}

const Clock &systemClock()
{
    static const SystemClock clock;
    return clock;
}
