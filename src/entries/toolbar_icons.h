#pragma once
#include <QIcon>

// The formatting toolbar's pictures, drawn by the program itself: "Bold",
// "Italic", "Underline", "Left", "Center", "Right", "Cut", "Copy", "Paste",
// "Help".
QIcon ToolbarIcon(const QString& key);
