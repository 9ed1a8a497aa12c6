#include "platform/mouse_pointer.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

const char* const kProperty = "MousePointer";

// The one application cursor we set; controls' own cursors (the text beam
// over a text box) would otherwise hide the window's pointer.
QWidget* gPointerOwner = nullptr;

void ReleasePointer()
{
    if (gPointerOwner) {
        QApplication::restoreOverrideCursor();
        gPointerOwner = nullptr;
    }
}

Qt::CursorShape ShapeOf(int pointer)
{
    return pointer == vbHourglass ? Qt::WaitCursor : Qt::WhatsThisCursor;
}

} // namespace

int MousePointer(const QWidget* window)
{
    return window->property(kProperty).toInt();
}

void SetMousePointer(QWidget* window, int pointer)
{
    window->setProperty(kProperty, pointer);
    ReleasePointer();
    if (pointer != vbDefault) {
        QApplication::setOverrideCursor(QCursor(ShapeOf(pointer)));
        gPointerOwner = window;
        // A window unloaded in help mode leaves no pointer behind.
        if (!window->property("MousePointerWatched").toBool()) {
            window->setProperty("MousePointerWatched", true);
            QObject::connect(window, &QObject::destroyed, qApp, [window] {
                if (gPointerOwner == window)
                    ReleasePointer();
            });
        }
    }
}

HourglassPointer::HourglassPointer(QWidget* window) : m_window(window)
{
    SetMousePointer(window, vbHourglass);
}

HourglassPointer::~HourglassPointer() { SetMousePointer(m_window, vbDefault); }
