#pragma once
#include <QFont>

class QWidget;

// Window layouts are given in twips: 15 twips are one device-independent
// pixel, and Qt scales those for the screen.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }
constexpr int PixelsToTwips(int pixels) { return pixels * 15; }
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
// "Arial 9.75 bold" and the like.
QFont DesignFont(double points = 9.75, bool bold = true,
                 const QString& family = QStringLiteral("Arial"));
