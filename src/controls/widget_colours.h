#pragma once
#include <QtGlobal>

class QWidget;

// Back and fore colours of controls, given as packed &H00BBGGRR& values.
// Text is shown in its given colour where that is readable on the background
// it stands on, else in the nearest readable shade (ReadableOn), also after
// that background changes.
void SetBackColor(QWidget* widget, qint64 packed);
void SetForeColor(QWidget* widget, qint64 packed);
