/*
 * Places widgets by twips, builds fonts in point sizes and centres windows on their screen.
 */
#include "controls/twips.h"

#include <QScreen>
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

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // The frame includes the title bar and borders, and move() places its corner, so the whole
    // window is centred in the area outside the taskbar.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
