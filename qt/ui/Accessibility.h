// What the windows tell a screen reader beyond what the toolkit tells by
// itself: the forms are windows, a link label (Forms::Link) is a link with its
// address and an action that opens it as a click does, and the main window's
// Announcer is a notification, which screen readers speak when it shows.
#pragma once

// Installs the program's accessibility factory; once per program.
void installAccessibility();
