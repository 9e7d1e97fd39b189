// The window operations the rules need, by control name. The main form
// (TForm1) implements it over its controls and the view; tests implement it
// with a recording fake.
#pragma once

#include <string>

enum class Control { Label1, Label2, Label4, MaskEdit1, BitBtn1, BitBtn2, BitBtn3 };

class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual void setCaption(Control control, const std::string &caption) = 0;
    virtual void setControlVisible(Control control, bool visible) = 0;
    virtual std::string fieldText() const = 0;
    virtual void setFieldText(const std::string &text) = 0;
    virtual void focusField() = 0;
};
