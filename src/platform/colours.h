#pragma once
#include <QColor>

// Colours are kept as the packed &H00BBGGRR& values the journal file stores:
// red in the low byte.
QColor ColorFromPacked(qint64 packed);
qint64 PackedFromColor(const QColor& colour);

// The contrast ratio of two colours (1 to 21), from their relative
// luminance as WCAG 2 defines it.
double ContrastRatio(qint64 a, qint64 b);
// Text in the colour when it reaches 4.5:1 against the background; otherwise
// the nearest shade of its hue and saturation that does, its lightness moved
// towards black or white, whichever the background sets off better.
qint64 ReadableOn(qint64 colour, qint64 background);

constexpr qint64 kDefaultBackColor = 0xC0E0FF; // 12640511
constexpr qint64 kPackedRed = 0x0000FF;
