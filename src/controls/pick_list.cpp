#include "controls/pick_list.h"

#include "controls/controls.h"
#include "controls/one_line.h"
#include "controls/twips.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

PickList::PickList(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    KeepOnOneLine(lineEdit());
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_endingTypedText)
            emit Picked(index);
    });
}

PickList* PickList::Make(QWidget* parent, const QString& name, Place place)
{
    auto* list = new PickList(name, parent);
    PlaceTwips(list, place.left, place.top, place.width, place.height);
    return list;
}

// Enter in the box and leaving it end the typing; the open list's own Enter
// and clicks go to the list, not here.
bool PickList::event(QEvent* event)
{
    bool endsTyping = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        endsTyping = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    const QScopedValueRollback<bool> during(m_endingTypedText, m_endingTypedText || endsTyping);
    return QComboBox::event(event);
}
