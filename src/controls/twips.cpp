/*
 * Converts twips to widget geometry and builds fonts; each measure is rounded by itself, so 1000
 * twips become 1007 / 15 = 67 pixels.
 */
#include "controls/twips.h"

#include <QWidget>

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

QFont DesignFont(double points, bool bold, const QString& family)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
