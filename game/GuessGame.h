// The state of one game; held by the main form (TForm1) and changed only by
// GuessRules.
#pragma once

#include <cstdint>
#include <string>

struct GuessGame {
    std::int32_t AttemptCount = 0;  // attempts since the last reset, shown in Label4
    std::int32_t LastGuess = 0;     // value of the field's last successful conversion
    std::int32_t SecretNumber = 0;  // the hidden number, 0 to 999
    std::string SecretText;         // SecretNumber as decimal text; also Label1's caption
};
