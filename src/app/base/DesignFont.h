#pragma once

#include <QFont>

// The font of the program's forms at a design size. Sizes are the design's points of a
// 72-per-inch screen, so one point is one pixel at a scale of 1 (pixelSize is set, not pointSize).
// The forms were drawn for a Helvetica-wide system font; Liberation Sans has the same widths, so
// captions fit their controls. Where it is missing, fontconfig substitutes the nearest font.
// `size` 0 keeps the desktop's size.
QFont designFont(int size, bool bold, bool italic = false);
