/*
 * Strokes a chain of curves 2 pixels wide, alternately above and below y. The last is cut at
 * right: from 0 to 5 they end at 2, 4 and 5.
 */
#include "controls/spelling_wave.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void DrawSpellingWave(QPainter& painter, qreal left, qreal right, qreal y)
{
    constexpr qreal half = 2;
    constexpr qreal height = 1.5;
    QPainterPath wave(QPointF(left, y));
    bool up = true;
    for (qreal x = left; x < right; x += half, up = !up)
        wave.quadTo(x + half / 2, up ? y - height : y + height, std::min(x + half, right), y);
    painter.strokePath(wave, QPen(Qt::red, 1));
}
