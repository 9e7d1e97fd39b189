// The system clock as the game sees it: the current UTC time of day.
#pragma once

struct TimeOfDay {
    int hour = 0;          // 0..23
    int minute = 0;        // 0..59
    int second = 0;        // 0..59
    int milliseconds = 0;  // 0..999
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay utcTimeOfDay() const = 0;
};
