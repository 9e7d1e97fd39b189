// The author's addresses as the About window shows them and as its links
// open them, and which addresses may be handed to the desktop at all.
#pragma once

#include <string>
#include <string_view>

// The author's addresses as configured for the build (AUTHOR_EMAIL,
// AUTHOR_HOME_PAGE in the top CMakeLists.txt, which checks their form).
std::string_view authorEmail();
std::string_view authorHomePage();

// " name@host.example": the e-mail caption, as configured after one blank.
std::string mailCaption(std::string_view email);
// " Http://host.example/ ": the home page with its scheme written with a
// capital letter ("Http", "Https"), between blanks.
std::string homePageCaption(std::string_view homePage);
// "mailto:" and the address, in lower case.
std::string mailAddress(std::string_view email);
// The home page in lower case.
std::string homePageAddress(std::string_view homePage);

// Whether an address is of a kind the program may hand to the desktop: a
// lower-case "mailto:" address of one plain mailbox, or a lower-case
// "http://" / "https://" address with a host and no user name, made of
// printable ASCII without blanks, quotes, brackets or control characters.
bool isOpenableAddress(std::string_view address);
