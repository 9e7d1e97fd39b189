// What the windows tell a screen reader beyond what the toolkit tells by
// itself: the forms are windows, the hidden number (TForm1's Label1) says
// nothing while it is hidden, the About window's link labels (TForm2's Label2
// and Label3) are links, with their address and an action that opens it, and
// TForm1's Announcer is a notification, which screen readers speak when it shows.
#pragma once

class QLabel;
class QString;

// Installs the program's accessibility factory; once per program.
void installAccessibility();

// How a link label is opened, by the window that owns it.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openLink(const QLabel *link) = 0;
    virtual QString linkAddress(const QLabel *link) const = 0;
};
