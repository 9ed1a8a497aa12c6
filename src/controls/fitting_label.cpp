/*
 * Paints wrapped label text at the largest tried size whose height fits the box.
 */
#include "controls/fitting_label.h"

#include <QPainter>

namespace {
constexpr double kSmallestPoints = 6.0;
constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
} // namespace

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont fitted = font();
    const QRect box = contentsRect();
    // A 7-point font tries 7, then 6.5, and keeps 6.5 even if that overflows; a font set in pixels
    // reports -1 and skips the loop.
    for (double points = fitted.pointSizeF(); points > kSmallestPoints; points -= 0.5) {
        fitted.setPointSizeF(points);
        if (QFontMetrics(fitted).boundingRect(box, kFlags, text()).height() <= box.height())
            break;
    }
    painter.setFont(fitted);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(box, kFlags, text());
}
