#include "controls/widget_colours.h"

#include "platform/colours.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {

// The colour a control's text was given, kept so that a new background can
// show it again in a shade that stays readable there.
constexpr char kGivenForeColor[] = "daybrookForeColor";

// The back colour a control's text stands on: that of the nearest widget that
// fills its background.
qint64 StandsOn(const QWidget* widget)
{
    const QWidget* surface = widget;
    while (surface->parentWidget() && !surface->autoFillBackground())
        surface = surface->parentWidget();
    return PackedFromColor(surface->palette().color(QPalette::Window));
}

void ShowForeColor(QWidget* widget)
{
    const QVariant given = widget->property(kGivenForeColor);
    if (!given.isValid())
        return;
    const QColor shown = ColorFromPacked(ReadableOn(given.toLongLong(), StandsOn(widget)));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, shown);
    palette.setColor(QPalette::Text, shown);
    widget->setPalette(palette);
}

} // namespace

void SetBackColor(QWidget* widget, qint64 packed)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorFromPacked(packed));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    ShowForeColor(widget);
    for (QWidget* inside : widget->findChildren<QWidget*>())
        ShowForeColor(inside);
}

void SetForeColor(QWidget* widget, qint64 packed)
{
    widget->setProperty(kGivenForeColor, packed);
    ShowForeColor(widget);
}
