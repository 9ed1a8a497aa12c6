/*
 * Reports key releases on a widget as KeyUp signals. The notifier is both child and event filter
 * of its control, so it goes away with it, and Of finds it again instead of installing a second
 * one that would report each release twice.
 */
#include "platform/key_events.h"

#include <QKeyEvent>
#include <QWidget>

KeyEvents* KeyEvents::Of(QWidget* control)
{
    if (auto* existing = control->findChild<KeyEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* events = new KeyEvents(control);
    control->installEventFilter(events);
    return events;
}

int KeyEvents::KeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_F1:
        return 112;
    case Qt::Key_F2:
        return 113;
    default:
        return qtKey;
    }
}

bool KeyEvents::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down also sends repeated releases; only the real one counts.
        if (!key->isAutoRepeat())
            emit KeyUp(KeyCode(key->key()));
    }
    // The control still gets the event.
    return false;
}
