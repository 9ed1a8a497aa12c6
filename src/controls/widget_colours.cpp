#include "controls/widget_colours.h"

#include "platform/colours.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

// The colour a control's text was given, kept so that a new background can
// show it again in a shade that stays readable there.
constexpr char kGivenForeColor[] = "daybrookForeColor";
constexpr qint64 kCaptionColour = 0x000000;

// A flat tool button (a list's arrows) shows its text on what is behind it.
const QToolButton* FlatButton(const QWidget* widget)
{
    const auto* button = qobject_cast<const QToolButton*>(widget);
    return button && button->autoRaise() ? button : nullptr;
}

// Text drawn straight on the window's colours rather than on a surface of
// its own.
bool IsCaption(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
           FlatButton(widget);
}

void ShowForeColor(QWidget* widget)
{
    const QVariant given = widget->property(kGivenForeColor);
    if (!given.isValid() && !IsCaption(widget))
        return;
    const qint64 colour = given.isValid() ? given.toLongLong() : kCaptionColour;
    const QColor shown = ColorFromPacked(ReadableOn(colour, PaintedBehind(widget)));
    QPalette palette = widget->palette();
    // Only the caption's own role: boxes inside a frame keep their dark Text
    // on their light surfaces, and a check box its mark.
    palette.setColor(QPalette::WindowText, shown);
    if (FlatButton(widget))
        palette.setColor(QPalette::ButtonText, shown);
    widget->setPalette(palette);
}

} // namespace

QPalette DesignedPalette()
{
    const QColor window(239, 239, 239);
    const QColor disabledText(120, 120, 120);
    QPalette palette(Qt::black, window, window.lighter(150), window.darker(150), window.darker(130),
                     Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, window.darker(130).lighter(110));
    palette.setColor(QPalette::Shadow, window.darker(150).darker(135));
    palette.setColor(QPalette::Highlight, QColor(0, 95, 160));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, QColor(0, 0, 192));
    palette.setColor(QPalette::LinkVisited, QColor(96, 0, 128));
    palette.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    for (const QPalette::ColorRole role : kTextRoles)
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return palette;
}

qint64 PaintedBehind(QWidget* widget)
{
    if (widget->autoFillBackground() || widget->isWindow() || widget->size().isEmpty())
        return PackedFromColor(widget->palette().color(QPalette::Window));
    // From the nearest container that fills its background, each container
    // paints its own part (frames, shading) over what lies behind it.
    QList<QWidget*> behind;
    for (QWidget* container = widget->parentWidget(); container;
         container = container->parentWidget()) {
        behind.prepend(container);
        if (container->autoFillBackground() || container->isWindow())
            break;
    }
    QImage painted(widget->size(), QImage::Format_RGB32);
    painted.fill(behind.first()->palette().color(QPalette::Window));
    for (QWidget* container : behind)
        container->render(&painted, QPoint(),
                          QRegion(QRect(widget->mapTo(container, QPoint()), widget->size())),
                          QWidget::RenderFlags());
    QHash<QRgb, int> counts;
    QRgb most = painted.pixel(0, 0);
    for (int y = 0; y < painted.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x)
            if (++counts[line[x]] > counts[most])
                most = line[x];
    }
    return PackedFromColor(QColor(most));
}

void SetBackColor(QWidget* widget, qint64 packed)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorFromPacked(packed));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    // A tool bar keeps a light surface of its own: its tools are drawn dark.
    for (QToolBar* bar : widget->findChildren<QToolBar*>()) {
        QPalette own = bar->palette();
        own.setColor(QPalette::Window, DesignedPalette().color(QPalette::Window));
        bar->setPalette(own);
        bar->setAutoFillBackground(true);
    }
    ShowForeColor(widget);
    for (QWidget* inside : widget->findChildren<QWidget*>())
        ShowForeColor(inside);
}

void SetForeColor(QWidget* widget, qint64 packed)
{
    widget->setProperty(kGivenForeColor, packed);
    ShowForeColor(widget);
}
