// Makes a Qt form from the core's description of it (Forms.h): its title,
// client size and font, and every control in creation order, each named as
// designed, with its place, caption in the program's language, font, colour
// and visibility.
#pragma once

#include "Forms.h"

#include <QColor>
#include <QFont>

#include <QWidget>

void buildForm(QWidget *form, const Forms::Form &description);

// The font the forms use for a designed font: Liberation Sans, the installed
// face closest in width to MS Sans Serif, at the same size in points.
QFont designFont(const Forms::Font &font);

// A designed colour (0x00BBGGRR).
QColor designColour(Forms::Colour colour);

// A form's control by its designed name.
template <typename T>
T *designedControl(const QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}
