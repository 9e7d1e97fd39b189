// Alert sounds from the desktop's XDG sound theme, played through libcanberra
// on a worker thread so that a missing or slow sound server never stalls the
// window. When no sound can be played, the display's bell rings instead.
#pragma once

#include "AlertSound.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class SystemAlertSound : public AlertSound {
public:
    SystemAlertSound() = default;
    ~SystemAlertSound() override;
    SystemAlertSound(const SystemAlertSound &) = delete;
    SystemAlertSound &operator=(const SystemAlertSound &) = delete;

    void MessageBeep(AlertType type) override;

    // The sound-theme event for a type value, chosen by its icon bits.
    static const char *soundNameFor(unsigned type);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<unsigned> pending_;
    bool stopping_ = false;
    std::thread worker_;  // started on the first beep
};

AlertSound &systemAlertSound();
