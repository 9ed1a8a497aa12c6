#pragma once
#include <QtGlobal>

class QWidget;

// Back and fore colours of controls, given as packed &H00BBGGRR& values.
void SetBackColor(QWidget* widget, qint64 packed);
void SetForeColor(QWidget* widget, qint64 packed);
