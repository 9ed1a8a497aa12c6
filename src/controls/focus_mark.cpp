#include "controls/focus_mark.h"

#include "controls/widget_colours.h"
#include "platform/colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kWidth = 2;

// The image's mean colour: a face shaded from top to bottom counts whole,
// not its one-colour border.
qint64 MeanOf(const QImage& image)
{
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red();
            green += pixel.green();
            blue += pixel.blue();
        }
    const qint64 pixels = std::max(1LL, qint64(image.width()) * image.height());
    return PackedFromColor(QColor(int(red / pixels), int(green / pixels), int(blue / pixels)));
}

Qt::GlobalColor Contrasting(qint64 colour)
{
    return ContrastRatio(0x000000, colour) >= ContrastRatio(0xFFFFFF, colour) ? Qt::black
                                                                              : Qt::white;
}

class FocusMark : public QObject {
public:
    explicit FocusMark(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusMark::Follow);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !m_focused || watched != Painted())
            return false;
        // The widget paints itself first; the ring goes over it.
        static_cast<QObject*>(watched)->event(event);
        QPainter painter(Painted());
        const QRect ring = Ring();
        const QColor colour(m_colour);
        painter.fillRect(ring.left(), ring.top(), ring.width(), kWidth, colour);
        painter.fillRect(ring.left(), ring.bottom() - kWidth + 1, ring.width(), kWidth, colour);
        painter.fillRect(ring.left(), ring.top(), kWidth, ring.height(), colour);
        painter.fillRect(ring.right() - kWidth + 1, ring.top(), kWidth, ring.height(), colour);
        return true;
    }

private:
    // A grid or text box is covered by its viewport, whose painting is its
    // own: its ring lies just outside it, drawn by its container.
    bool RingOutside() const
    {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(m_focused.data());
        const auto* around = qobject_cast<const QAbstractScrollArea*>(
            m_focused->parentWidget() ? m_focused->parentWidget()->parentWidget() : nullptr);
        return area && !(around && around->viewport() == m_focused->parentWidget());
    }

    QWidget* Painted() const
    {
        return RingOutside() ? m_focused->parentWidget() : m_focused.data();
    }

    // On a tab bar, the current tab.
    QRect Ring() const
    {
        if (RingOutside())
            return m_focused->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth);
        if (auto* tabs = qobject_cast<QTabBar*>(m_focused.data()))
            return tabs->tabRect(tabs->currentIndex());
        return m_focused->rect();
    }

    void Follow(QWidget*, QWidget* now)
    {
        if (m_focused) {
            Painted()->removeEventFilter(this);
            Painted()->update(Ring());
        }
        m_focused = now && !now->isWindow() && now->parentWidget() ? now : nullptr;
        if (!m_focused)
            return;
        // Against what the ring covers: around the control, or its own face.
        m_colour = Contrasting(RingOutside() ? PaintedBehind(m_focused)
                                             : MeanOf(m_focused->grab(Ring()).toImage()));
        Painted()->installEventFilter(this);
        Painted()->update(Ring());
    }

    QPointer<QWidget> m_focused;
    Qt::GlobalColor m_colour = Qt::black;
};

} // namespace

void InstallFocusMark()
{
    static QPointer<FocusMark> mark;
    if (!mark)
        mark = new FocusMark(qApp);
}
