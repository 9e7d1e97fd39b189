// The system clock behind the game's Clock: UTC time of day from std::chrono.
#pragma once

#include "Clock.h"

class SystemClock : public Clock {
public:
    TimeOfDay utcTimeOfDay() const override;
};

const Clock &systemClock();
