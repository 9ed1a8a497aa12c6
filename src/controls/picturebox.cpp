#include "controls/picturebox.h"

#include "controls/twips.h"
#include "platform/colours.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int kBorder = 2; // pixels of the sunken border on each side

// The nearest whole pixel, as the layouts' twips are placed.
QPointF Pixels(double x, double y) { return QPointF(qRound(x / 15.0), qRound(y / 15.0)); }

} // namespace

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QWidget(parent), m_backColor(PackedFromColor(palette().color(QPalette::Base)))
{
    setObjectName(name);
    Cls();
}

void PictureBox::Cls()
{
    Fit();
    m_picture.fill(ColorFromPacked(m_backColor));
    m_currentX = 0;
    m_currentY = 0;
    update();
}

void PictureBox::setBackColor(qint64 packed)
{
    m_backColor = packed;
    Cls();
}

void PictureBox::Draw(qint64 colour, const std::function<void(QPainter&)>& paint)
{
    Fit();
    if (m_picture.isNull()) // no inner area to draw on
        return;
    QPainter painter(&m_picture);
    painter.setPen(QPen(ColorFromPacked(colour), m_drawWidth, Qt::SolidLine, Qt::RoundCap));
    painter.setFont(font());
    paint(painter);
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::optional<qint64> colour)
{
    Draw(colour.value_or(m_foreColor), [&](QPainter& painter) {
        const QPointF from = Pixels(x1, y1);
        const QPointF to = Pixels(x2, y2);
        // A line to its own start is a dot as wide as the pen.
        if (from == to)
            painter.drawPoint(from);
        else
            painter.drawLine(from, to);
    });
    m_currentX = x2;
    m_currentY = y2;
}

void PictureBox::Circle(double x, double y, double radius, std::optional<qint64> colour)
{
    Draw(colour.value_or(m_foreColor), [&](QPainter& painter) {
        if (m_fillStyle == 0)
            painter.setBrush(ColorFromPacked(m_fillColor));
        painter.drawEllipse(Pixels(x, y), radius / 15.0, radius / 15.0);
    });
    m_currentX = x;
    m_currentY = y;
}

void PictureBox::Print(const QString& text)
{
    Draw(m_foreColor, [&](QPainter& painter) {
        const QPointF topLeft = Pixels(m_currentX, m_currentY);
        painter.drawText(topLeft + QPointF(0, QFontMetricsF(font()).ascent()), text);
    });
    m_currentX = 0;
    m_currentY += TextHeight(text);
}

double PictureBox::TextWidth(const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text) * 15.0;
}

double PictureBox::TextHeight(const QString&) const
{
    return QFontMetricsF(font()).height() * 15.0;
}

int PictureBox::ScaleWidth() const { return PixelsToTwips(InnerSize().width()); }

int PictureBox::ScaleHeight() const { return PixelsToTwips(InnerSize().height()); }

const QImage& PictureBox::Picture() const
{
    Fit();
    return m_picture;
}

QSize PictureBox::InnerSize() const
{
    return (size() - QSize(2 * kBorder, 2 * kBorder)).expandedTo(QSize(0, 0));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    Fit();
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.drawImage(kBorder, kBorder, m_picture);
}

// A hidden widget hears of its new size only when shown, so the picture
// follows the size whenever it is used; what was drawn stays at the top left.
void PictureBox::Fit() const
{
    if (m_picture.size() == InnerSize())
        return;
    QImage resized(InnerSize(), QImage::Format_RGB32);
    resized.fill(ColorFromPacked(m_backColor));
    if (!resized.isNull() && !m_picture.isNull())
        QPainter(&resized).drawImage(0, 0, m_picture);
    m_picture = resized;
}
