#pragma once
#include <QColor>

// Colours are kept as the packed &H00BBGGRR& values the journal file stores:
// red in the low byte.
QColor ColorFromPacked(qint64 packed);
qint64 PackedFromColor(const QColor& colour);

constexpr qint64 kDefaultBackColor = 0xC0E0FF; // 12640511
constexpr qint64 kPackedRed = 0x0000FF;
