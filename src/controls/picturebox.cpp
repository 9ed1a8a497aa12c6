#include "controls/picturebox.h"

#include "controls/twips.h"
#include "platform/colours.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int kBorder = 2; // pixels of the sunken border on each side

// The nearest whole pixel, as the layouts' twips are placed.
QPointF Pixels(QPointF twips)
{
    return QPointF(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0));
}

} // namespace

PictureBox::PictureBox(const QString& name, QWidget* parent)
    // The window background, also inside a frame that starts disabled.
    : QWidget(parent),
      m_backColor(PackedFromColor(palette().color(QPalette::Normal, QPalette::Base)))
{
    setObjectName(name);
    Cls();
}

void PictureBox::Cls()
{
    m_ops.clear();
    m_picture = QImage(); // drawn afresh in the back colour
    Fit();
    m_currentX = 0;
    m_currentY = 0;
    update();
}

void PictureBox::setBackColor(qint64 packed)
{
    m_backColor = packed;
    Cls();
}

void PictureBox::Add(PictureOp op)
{
    Fit();
    Paint(op);
    m_ops.push_back(std::move(op));
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::optional<qint64> colour)
{
    PictureOp op;
    op.kind = PictureOp::Line;
    op.from = {x1, y1};
    op.to = {x2, y2};
    op.colour = colour.value_or(m_foreColor);
    op.width = m_drawWidth;
    Add(op);
    m_currentX = x2;
    m_currentY = y2;
}

void PictureBox::Circle(double x, double y, double radius, std::optional<qint64> colour)
{
    PictureOp op;
    op.kind = PictureOp::Circle;
    op.from = op.to = {x, y};
    op.radius = radius;
    op.colour = colour.value_or(m_foreColor);
    op.width = m_drawWidth;
    if (m_fillStyle == 0)
        op.fill = m_fillColor;
    Add(op);
    m_currentX = x;
    m_currentY = y;
}

void PictureBox::Print(const QString& text)
{
    PictureOp op;
    op.kind = PictureOp::Text;
    op.from = op.to = {m_currentX, m_currentY};
    op.colour = m_foreColor;
    op.width = m_drawWidth;
    op.text = text;
    op.font = font();
    Add(op);
    m_currentX = 0;
    m_currentY += TextHeight(text);
}

// Draws one operation into the image; the image is the inner area's size.
void PictureBox::Paint(const PictureOp& op) const
{
    if (m_picture.isNull()) // no inner area to draw on
        return;
    QPainter painter(&m_picture);
    painter.setPen(QPen(ColorFromPacked(op.colour), op.width, Qt::SolidLine, Qt::RoundCap));
    const QPointF from = Pixels(op.from);
    switch (op.kind) {
    case PictureOp::Line:
        // A line to its own start is a dot as wide as the pen.
        if (from == Pixels(op.to))
            painter.drawPoint(from);
        else
            painter.drawLine(from, Pixels(op.to));
        break;
    case PictureOp::Circle:
        if (op.fill)
            painter.setBrush(ColorFromPacked(*op.fill));
        painter.drawEllipse(from, op.radius / 15.0, op.radius / 15.0);
        break;
    case PictureOp::Text:
        painter.setFont(op.font);
        painter.drawText(from + QPointF(0, QFontMetricsF(op.font).ascent()), op.text);
        break;
    }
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
// follows the size whenever it is used: the operations kept are drawn again
// at the new size.
void PictureBox::Fit() const
{
    if (!m_picture.isNull() && m_picture.size() == InnerSize())
        return;
    m_picture = QImage(InnerSize(), QImage::Format_RGB32);
    m_picture.fill(ColorFromPacked(m_backColor));
    for (const PictureOp& op : m_ops)
        Paint(op);
}
