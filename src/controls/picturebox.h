#pragma once
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

// One drawing operation of a picture box as it was asked for: positions and
// radius in twips, colours packed, the pen width in pixels.
struct PictureOp {
    enum Kind { Line, Circle, Text };
    Kind kind = Line;
    QPointF from; // a line's start, a circle's centre, a text's top left
    QPointF to;   // a line's end; the same as from for a circle or a text
    double radius = 0;
    qint64 colour = 0; // a line's, a circle's outline, a text's
    int width = 1;
    std::optional<qint64> fill; // a circle's fill, when solid
    QString text;
    QFont font; // a text's

    bool operator==(const PictureOp&) const = default;
};

// A picture box that keeps its drawing: the operations since it was last
// cleared, drawn into an image the size of its inner area (inside a sunken
// two-pixel border). The widget shows that image whenever it is uncovered,
// and a new size draws the operations again, so nothing drawn outside the
// old size is lost. Positions and sizes are in twips (15 to the pixel) with y
// growing downwards; colours are packed &H00BBGGRR& values; DrawWidth is in
// pixels. Drawing moves the current position as the old picture box did: a
// line to its end, a circle to its centre, printed text to the start of the
// next line.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    // Fills the picture with the back colour and forgets the operations; the
    // current position goes to 0,0.
    void Cls();
    // Without a colour they draw in ForeColor.
    void Line(double x1, double y1, double x2, double y2, std::optional<qint64> colour = {});
    // The outline in the colour, filled with FillColor when FillStyle is 0.
    void Circle(double x, double y, double radius, std::optional<qint64> colour = {});
    // One line of text in the box's font and ForeColor, its top left at the
    // current position.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    double CurrentX() const { return m_currentX; }
    void setCurrentX(double x) { m_currentX = x; }
    double CurrentY() const { return m_currentY; }
    void setCurrentY(double y) { m_currentY = y; }
    qint64 ForeColor() const { return m_foreColor; }
    void setForeColor(qint64 packed) { m_foreColor = packed; }
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = qMax(1, pixels); }
    int FillStyle() const { return m_fillStyle; } // 0 solid, 1 transparent
    void setFillStyle(int style) { m_fillStyle = style; }
    qint64 FillColor() const { return m_fillColor; }
    void setFillColor(qint64 packed) { m_fillColor = packed; }
    qint64 BackColor() const { return m_backColor; }
    void setBackColor(qint64 packed); // clears the picture

    // The inner size, in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;
    const QImage& Picture() const;
    // What was drawn since the picture was last cleared, in order.
    const std::vector<PictureOp>& Operations() const { return m_ops; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize InnerSize() const;
    void Fit() const;
    void Paint(const PictureOp& op) const;
    void Add(PictureOp op);

    std::vector<PictureOp> m_ops;
    mutable QImage m_picture; // follows the widget's size, see Fit()
    double m_currentX = 0;
    double m_currentY = 0;
    qint64 m_foreColor = 0;
    int m_drawWidth = 1;
    int m_fillStyle = 1;
    qint64 m_fillColor = 0;
    qint64 m_backColor;
};
