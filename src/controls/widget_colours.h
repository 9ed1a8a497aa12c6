#pragma once
#include <QtGlobal>

class QWidget;

// Back and fore colours of controls, given as packed &H00BBGGRR& values.
// Text is shown in its given colour where that is readable on the background
// it stands on, else in the nearest readable shade (ReadableOn), also after
// that background changes.
void SetBackColor(QWidget* widget, qint64 packed);
void SetForeColor(QWidget* widget, qint64 packed);

// A disabled widget (and its children) drawn with its enabled text colours:
// input stays blocked and the text stays legible, as a disabled frame's
// controls looked on the old platform.
void KeepTextColoursWhenDisabled(QWidget* widget);
// The usual greyed text of a disabled widget and its children, also inside a
// widget that keeps its text colours.
void GreyTextWhenDisabled(QWidget* widget);
