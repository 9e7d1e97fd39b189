// The program's icon and button glyphs, compiled in as ready pixels. The
// images share the program's own data; nothing is decoded to show them.
#pragma once

#include <QImage>

QImage programIcon();  // 32 x 32
QImage okGlyph();      // 18 x 18, the check mark on the guess and restart buttons
QImage exitGlyph();    // 18 x 18, the figure walking out on the exit button
