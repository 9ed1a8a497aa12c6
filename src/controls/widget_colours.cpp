#include "controls/widget_colours.h"

#include "platform/colours.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

} // namespace

void SetBackColor(QWidget* widget, qint64 packed)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColorFromPacked(packed));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetForeColor(QWidget* widget, qint64 packed)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorFromPacked(packed));
    palette.setColor(QPalette::Text, ColorFromPacked(packed));
    widget->setPalette(palette);
}

void KeepTextColoursWhenDisabled(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : kTextRoles)
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

void GreyTextWhenDisabled(QWidget* widget)
{
    const QPalette usual = QApplication::palette(widget);
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : kTextRoles)
        palette.setColor(QPalette::Disabled, role, usual.color(QPalette::Disabled, role));
    widget->setPalette(palette);
}
