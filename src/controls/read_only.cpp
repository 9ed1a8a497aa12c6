/*
 * Switches controls between read-only and editable. A line edit has a mode for this; other
 * controls get an event filter that swallows keys, clicks and the wheel before the control sees
 * them. An editable combo box needs both, as its inner line edit receives events of its own.
 */
#include "controls/read_only.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool MovesOn(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F1:
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Without Ctrl these keys would change the value of a list or a slider.
        return key->modifiers() & Qt::ControlModifier;
    default:
        return false;
    }
}

// Controls without a read-only mode of their own (check boxes, sliders,
// lists) get one by having their changing input taken away first.
class ChangeStopper : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return !MovesOn(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A click still brings the focus, for reading.
            static_cast<QWidget*>(watched)->setFocus(Qt::MouseFocusReason);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

ChangeStopper* Stopper()
{
    // The filter holds no state, so one object serves all controls.
    static ChangeStopper stopper;
    return &stopper;
}

void StopChanges(QWidget* widget, bool stop)
{
    if (stop)
        widget->installEventFilter(Stopper());
    else
        widget->removeEventFilter(Stopper());
}

} // namespace

void SetReadOnly(QWidget* control, bool readOnly)
{
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setReadOnly(readOnly);
        return;
    }
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit()) {
        list->lineEdit()->setReadOnly(readOnly);
        StopChanges(list->lineEdit(), readOnly);
    }
    // Reached for an editable combo box too, whose arrow and wheel would still change the value.
    StopChanges(control, readOnly);
}
