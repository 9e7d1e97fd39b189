// Recording stand-ins for the services and the window the rules use.
#pragma once

#include "AlertSound.h"
#include "Clock.h"
#include "GameWindow.h"
#include "MaskEditController.h"

#include <string>
#include <vector>

// Replaces the clock, sound, window and clipboard with objects whose state is public, so a test
// sets what the code under test will read and afterwards looks at what it did. The clock and the
// clipboard just hold a value, while the sound and the window also keep their calls in order.
// Reading the window's field text leaves no log entry.
class FakeClock : public Clock {
public:
    TimeOfDay now;
    TimeOfDay utcTimeOfDay() const override { return now; }
};

class FakeSound : public AlertSound {
public:
    std::vector<unsigned> beeps;  // the type values
    void MessageBeep(AlertType type) override { beeps.push_back(static_cast<unsigned>(type)); }
};

// Keeps the state of the controls and a log of every operation, one line each.
class FakeWindow : public GameWindow {
public:
    std::string label1, label2, label4, bitBtn1 = "OK", field = "000";
    bool label1Visible = false, bitBtn2Visible = false;
    std::vector<std::string> log;

    void setCaption(Control control, const std::string &caption) override
    {
        // Logged before the switch, so a caption for a control with no stored copy, such as
        // BitBtn3, still leaves its line.
        log.push_back("caption " + name(control) + " " + caption);
        switch (control) {
        case Control::Label1: label1 = caption; break;
        case Control::Label2: label2 = caption; break;
        case Control::Label4: label4 = caption; break;
        case Control::BitBtn1: bitBtn1 = caption; break;
        default: break;
        }
    }
    void setControlVisible(Control control, bool visible) override
    {
        // Logged even when the visibility does not change, so repeated calls show up as repeated
        // lines.
        log.push_back((visible ? "show " : "hide ") + name(control));
        if (control == Control::Label1)
            label1Visible = visible;
        if (control == Control::BitBtn2)
            bitBtn2Visible = visible;
    }
    std::string fieldText() const override { return field; }
    void setFieldText(const std::string &text) override
    {
        log.push_back("field " + text);
        field = text;
    }
    // The log line is the only trace of a focus request; no focus state is kept.
    void focusField() override { log.push_back("focus MaskEdit1"); }

    static std::string name(Control control)
    {
        switch (control) {
        case Control::Label1: return "Label1";
        case Control::Label2: return "Label2";
        case Control::Label4: return "Label4";
        case Control::MaskEdit1: return "MaskEdit1";
        case Control::BitBtn1: return "BitBtn1";
        case Control::BitBtn2: return "BitBtn2";
        case Control::BitBtn3: return "BitBtn3";
        }
        // Reached only by a value that none of the cases names.
        return "?";
    }
};

class FakeClipboard : public Clipboard {
public:
    std::string contents;
    std::string text() const override { return contents; }
    void setText(const std::string &text) override { contents = text; }
};
