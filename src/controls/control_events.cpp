/*
 * Watches a widget through an event filter and gives its raw events out again as signals with the
 * old key numbers. The notifier is a child of the control, so it is found again by a search and
 * deleted with it. Key and focus events count only when they come from the control itself, while a
 * mouse release also counts on the viewport. The filter returns false throughout, so the control
 * still gets its events.
 */
#include "controls/control_events.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

ControlEvents* ControlEvents::Of(QWidget* control)
{
    if (auto* existing = control->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* events = new ControlEvents(control);
    control->installEventFilter(events);
    // A scrolling control gets its mouse events on the viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(events);
    return events;
}

// Qt numbers letters and digits by their capital characters already (Key_A is 65), so only the
// special keys are mapped.
int ControlEvents::KeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyReturn;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_Delete:
        return kKeyDelete;
    case Qt::Key_F1:
        return kKeyF1;
    case Qt::Key_F2:
        return kKeyF2;
    default:
        return qtKey;
    }
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == parent()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (!m_keysDown.contains(key))
                m_keysDown << key;
            emit KeyPress(KeyCode(key));
        }
        break;
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A release counts only if its press was seen here: the Enter that closed a message box,
        // let go over this control, gives no KeyUp.
        if (watched == parent() && !key->isAutoRepeat() && m_keysDown.removeOne(key->key()))
            emit KeyUp(KeyCode(key->key()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // The release goes to the widget that took the press even when the pointer has been
        // dragged off it, so the position decides.
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
            emit Click();
        break;
    }
    case QEvent::FocusIn:
        if (watched == parent())
            emit GotFocus();
        break;
    case QEvent::FocusOut: {
        // Another application or a popup list taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == parent())
            m_keysDown.clear(); // their releases go elsewhere
        if (watched == parent() && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            emit LostFocus();
        break;
    }
    default:
        break;
    }
    return false;
}
