#pragma once
#include <QString>

// The number at the start of a text, as the program reads typed and stored
// numbers: blanks, tabs and line feeds are skipped anywhere ("1 2" is 12),
// then an optional sign, digits, a decimal point and an exponent (E or D).
// 0 when the text does not start with a number; 0 too when it overflows.
double Val(const QString& text);

// To the nearest whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Out-of-range values are clamped; NaN gives 0.
qint64 RoundHalfEven(double value);

// Removes leading and trailing spaces; tabs and line breaks stay.
QString Trim(const QString& text);

// A number as text without a leading blank: 7, 7.5, 0.1, -2.25; up to 15
// significant digits, the exponent form (1E+15, 1E-05) only where the
// system's number text uses it.
QString NumberText(double value);

// A whole number with at least `width` digits, zeros in front (the "00"
// format): ZeroPad(5, 2) is "05", ZeroPad(-5, 2) is "-05".
QString ZeroPad(qint64 value, int width);
