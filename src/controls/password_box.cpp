#include "controls/password_box.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace {

// Where events went before the mask: a handler, or (none) the platform's
// bridge to the screen readers.
QAccessible::UpdateHandler gNext = nullptr;

void Masked(QAccessibleEvent* event);

void Deliver(QAccessibleEvent* event)
{
    if (gNext) {
        gNext(event);
        return;
    }
    // Qt gives an event to the platform only while no handler is installed.
    // A table has taken its model change before any handler sees it, and
    // the AT-SPI bridge passes it over: sent again it would move the
    // table's cells twice.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Masked);
}

const QLineEdit* HidingBox(const QAccessibleEvent* event)
{
    const auto* box = qobject_cast<const QLineEdit*>(event->object());
    return box && box->echoMode() != QLineEdit::Normal ? box : nullptr;
}

// As many of the box's own password characters as text has characters.
QString Hidden(const QLineEdit* box, const QString& text)
{
    const QChar mask(
        ushort(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box)));
    return QString(text.size(), mask);
}

void Masked(QAccessibleEvent* event)
{
    const QLineEdit* box = HidingBox(event);
    if (!box) {
        Deliver(event);
        return;
    }
    QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* typed = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(object, typed->changePosition(),
                                          Hidden(box, typed->textInserted()));
        masked.setCursorPosition(typed->cursorPosition());
        Deliver(&masked);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(object, removed->changePosition(),
                                          Hidden(box, removed->textRemoved()));
        masked.setCursorPosition(removed->cursorPosition());
        Deliver(&masked);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(object, updated->changePosition(),
                                          Hidden(box, updated->textRemoved()),
                                          Hidden(box, updated->textInserted()));
        masked.setCursorPosition(updated->cursorPosition());
        Deliver(&masked);
        return;
    }
    default:
        Deliver(event);
    }
}

} // namespace

void HidePassword(QLineEdit* box)
{
    static const bool installed = [] {
        gNext = QAccessible::installUpdateHandler(Masked);
        return true;
    }();
    Q_UNUSED(installed);
    box->setEchoMode(QLineEdit::Password);
}
