/*
 * Steps a 32-bit state and scales it to the asked range; equal states give equal sequences.
 */
#include "NumberSource.h"

#include "Clock.h"

NumberSource &NumberSource::process()
{
    static NumberSource source;
    return source;
}

void NumberSource::SeedFromClock(const Clock &clock)
{
    const TimeOfDay t = clock.utcTimeOfDay();
    state_ = static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000
                                        + t.milliseconds);
}

std::uint32_t NumberSource::Next(std::uint32_t range)
{
    state_ = state_ * 0x08088405u + 1u;  // wraps modulo 2^32
    // The product's high half is the result: state 0x80000000 with range 100 gives 50.
    return static_cast<std::uint32_t>((std::uint64_t{state_} * range) >> 32);
}
