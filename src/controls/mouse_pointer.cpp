#include "controls/mouse_pointer.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

const char* const kProperty = "MousePointer";

// The one application cursor we set; controls' own cursors (the text beam
// over a text box) would otherwise hide the window's pointer.
bool gPointerSet = false;
// A window unloaded with its pointer set leaves no pointer behind.
QMetaObject::Connection gOwnerGone;

void ReleasePointer()
{
    if (!gPointerSet)
        return;
    QApplication::restoreOverrideCursor();
    QObject::disconnect(gOwnerGone);
    gPointerSet = false;
}

} // namespace

int MousePointer(const QWidget* window) { return window->property(kProperty).toInt(); }

void SetMousePointer(QWidget* window, int pointer)
{
    window->setProperty(kProperty, pointer);
    ReleasePointer();
    if (pointer == vbDefault)
        return;
    QApplication::setOverrideCursor(
        QCursor(pointer == vbHourglass ? Qt::WaitCursor : Qt::WhatsThisCursor));
    gPointerSet = true;
    gOwnerGone = QObject::connect(window, &QObject::destroyed, qApp, [] { ReleasePointer(); });
}

HourglassPointer::HourglassPointer(QWidget* window) : m_window(window)
{
    SetMousePointer(window, vbHourglass);
}

HourglassPointer::~HourglassPointer() { SetMousePointer(m_window, vbDefault); }
