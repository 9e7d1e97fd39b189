// The alert sound service: plays the sound for a message-box type value.
#pragma once

class AlertSound {
public:
    // Sound-type values the game uses. The low nibble is the box kind, bits
    // 0x70 are the icon; the sound is chosen by the icon bits.
    static constexpr unsigned Default = 0x00;
    static constexpr unsigned Hit = 0x01;
    static constexpr unsigned HigherGuess = 0x31;
    static constexpr unsigned LowerGuess = 0x32;

    virtual ~AlertSound() = default;
    // Must return at once; the result of playing is never reported.
    virtual void MessageBeep(unsigned type) = 0;
};
