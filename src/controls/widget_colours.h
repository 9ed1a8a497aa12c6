#pragma once
#include <QPalette>
#include <QtGlobal>

class QWidget;

// The designed colours of our windows, whatever the desktop's theme: light
// surfaces for boxes, lists and buttons, dark text, a selection that white
// text reads on. Each window of ours starts from it.
QPalette DesignedPalette();

// Back and fore colours of controls, given as packed &H00BBGGRR& values.
// Text is shown in its given colour (a caption's is black) where that is
// readable on the colour painted behind it, else in the nearest readable
// shade (ReadableOn), also after that background changes.
void SetBackColor(QWidget* widget, qint64 packed);
void SetForeColor(QWidget* widget, qint64 packed);

// The colour the style paints behind a widget (the most of its area): its own
// fill, or what its containers paint there (a group box shades its inside).
qint64 PaintedBehind(QWidget* widget);
