#include "controls/widget_colours.h"

#include "platform/colours.h"

#include <QWidget>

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
