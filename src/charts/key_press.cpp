/*
 * Turns a widget's key-down events into character codes through an event filter, with one filter
 * object per widget that is kept, and found again, as its direct child.
 */
#include "charts/key_press.h"

#include "controls/control_events.h"

#include <QKeyEvent>
#include <QWidget>

KeyPressEvents* KeyPressEvents::Of(QWidget* control)
{
    if (auto* existing = control->findChild<KeyPressEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* events = new KeyPressEvents(control);
    control->installEventFilter(events);
    return events;
}

bool KeyPressEvents::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that carry no text, such as the arrows or Shift alone, emit nothing.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        emit KeyPress(kKeyReturn); // whatever text the keypad's Enter carries
    else if (!key->text().isEmpty())
        emit KeyPress(key->text().at(0).unicode());
    return false;
}
