// The page's texts in the program's language, by name: a form's caption by
// the form's name ("TForm1"), a control's designed caption by "form.control"
// (what the page may draw, for the build: the program gives the captions at
// run time), the address a link opens by "form.control:address"
// (empty for a control that is no link, or an address the program would not
// hand to the desktop), and the page's own words: "title", "close" (a
// window's close box), "ended" and "again" (what the page shows once the game
// has ended). Empty for any other name.
#pragma once

#include <string>
#include <string_view>

enum class MenuCommand;

std::string pageText(std::string_view name);

// The page's word for an edit command in the field's edit menu.
std::string editCommandWord(MenuCommand command);
