// The page's texts in the program's language, by name: a form's caption by
// the form's name ("TForm1"), a control's caption by "form.control" (empty
// for a label hidden at start), the name a screen reader reads by
// "form.control:name", the address a link opens by "form.control:address"
// (empty for a control that is no link, or an address the program would not
// hand to the desktop), and the page's own words: "title", "close" (a
// window's close box), "ended" and "again" (what the page shows once the game
// has ended). Empty for any other name.
#pragma once

#include <string>
#include <string_view>

std::string pageText(std::string_view name);
