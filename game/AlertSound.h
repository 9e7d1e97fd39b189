// The alert sound service: plays the sound for a message-box type value.
#pragma once

// The sound types the game uses, as message-box type values: the low nibble
// is the box kind, bits 0x70 are the icon; the sound is chosen by the icon bits.
enum class AlertType : unsigned {
    Default = 0x00,      // a refused key
    Hit = 0x01,
    HigherGuess = 0x31,
    LowerGuess = 0x32,
};

class AlertSound {
public:
    virtual ~AlertSound() = default;
    // Must return at once; the result of playing is never reported.
    virtual void MessageBeep(AlertType type) = 0;
};
