// The About form: the author's portrait, name, e-mail and home-page links,
// town and year. It is modeless; a press on its bare ground or Esc closes
// it (it only hides), and its links open the author's addresses. The links
// take the focus from Tab and open on Enter, for keyboard and screen-reader
// players; every other key does nothing.
#pragma once

#include "Form.h"

class TForm2 : public Form {
public:
    explicit TForm2(Application &application);

    // Handlers.
    void Label3Click();  // the home page
    void Label2Click();  // the e-mail address
    void FormMouseDown();
    void FormKeyDown(Key key);

    // Events.
    KeyResult keyDown(Key key, KeyModifiers modifiers) override;
    void pointerPressed(const Forms::Control *on, PointerButton button, Point at, KeyModifiers modifiers,
                        int fieldPosition, Pointer pointer) override;
    void clicked(const Forms::Control &control) override;

    const Forms::Control &Label2;  // the e-mail link
    const Forms::Control &Label3;  // the home-page link
};
