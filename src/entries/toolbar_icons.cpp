/*
 * Paints a toolbar picture with QPainter onto a transparent 32 by 32 pixmap and hands it back as a
 * QIcon. ToolbarIcon picks a helper by comparing the key, and the helper draws with the painter it
 * is given. The finished picture is then drawn again at low opacity to serve as the disabled
 * state. The helpers change pen, brush and font without restoring them, which is harmless because
 * a call makes a new painter and runs a single helper.
 */
#include "entries/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32; // drawn at twice the shown size for sharp screens

void Letter(QPainter& p, const QString& text, bool italic, bool underline)
{
    QFont font(QStringLiteral("Liberation Serif"));
    // A size in pixels, not points, keeps the letter in proportion to the pixmap whatever the
    // screen's resolution.
    font.setPixelSize(26);
    font.setBold(true);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// Four lines of text, long and short, set to one side or the middle.
void Lines(QPainter& p, Qt::Alignment side)
{
    p.setPen(QPen(Qt::black, 3));
    const int widths[] = {24, 16, 24, 16};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        const int left = side == Qt::AlignLeft    ? 4
                         : side == Qt::AlignRight ? 28 - w
                                                  : (kSize - w) / 2;
        const int y = 7 + 6 * i;
        p.drawLine(left, y, left + w, y);
    }
}

void Scissors(QPainter& p)
{
    p.setPen(QPen(Qt::black, 2.5));
    p.drawEllipse(QPointF(9, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(23, 24), 4.5, 4.5);
    p.drawLine(QPointF(12, 20), QPointF(22, 3));
    p.drawLine(QPointF(20, 20), QPointF(10, 3));
}

void Pages(QPainter& p)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawRect(4, 3, 16, 20);
    // Drawn second and filled white, so this page hides the corner of the first one that it
    // overlaps.
    p.drawRect(12, 9, 16, 20);
}

void Clipboard(QPainter& p)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xC8, 0x9B, 0x5A));
    p.drawRoundedRect(5, 5, 22, 25, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(9, 10, 14, 16);
    p.setBrush(Qt::gray);
    // The clip comes last because it has to cover the board's top edge, which lies at y 5.
    p.drawRect(11, 2, 10, 6);
}

void Question(QPainter& p)
{
    p.setPen(QPen(QColor(0x00, 0x40, 0xC0), 2));
    p.setBrush(QColor(0xD8, 0xE8, 0xFF));
    p.drawEllipse(2, 2, 28, 28);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon ToolbarIcon(const QString& key)
{
    QPixmap picture(kSize, kSize);
    // A new pixmap's pixels are undefined until they are filled.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QStringLiteral("Bold"))
        Letter(p, QStringLiteral("B"), false, false);
    else if (key == QStringLiteral("Italic"))
        Letter(p, QStringLiteral("I"), true, false);
    else if (key == QStringLiteral("Underline"))
        Letter(p, QStringLiteral("U"), false, true);
    else if (key == QStringLiteral("Left"))
        Lines(p, Qt::AlignLeft);
    else if (key == QStringLiteral("Center"))
        Lines(p, Qt::AlignHCenter);
    else if (key == QStringLiteral("Right"))
        Lines(p, Qt::AlignRight);
    else if (key == QStringLiteral("Cut"))
        Scissors(p);
    else if (key == QStringLiteral("Copy"))
        Pages(p);
    else if (key == QStringLiteral("Paste"))
        Clipboard(p);
    else
        Question(p);
    p.end();
    QIcon icon(picture);
    // Out of use, the picture is faint: the style's own greying keeps black
    // nearly black.
    QPixmap faint(kSize, kSize);
    faint.fill(Qt::transparent);
    QPainter f(&faint);
    f.setOpacity(0.3);
    f.drawPixmap(0, 0, picture);
    f.end();
    icon.addPixmap(faint, QIcon::Disabled);
    return icon;
}
