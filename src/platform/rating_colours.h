#pragma once
#include <QtGlobal>

// The colours of the three ratings' curves in both charts, packed &H00BBGGRR&.
constexpr qint64 kPhysicalColour = 0x0000FF;     // red
constexpr qint64 kEmotionalColour = 0xFF0000;    // blue
constexpr qint64 kIntellectualColour = 0x00FF00; // green
