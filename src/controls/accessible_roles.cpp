/*
 * Gives a widget the accessible role its caller chooses: the role is kept as a property on the
 * widget itself, and a factory registered with Qt reads it back whenever an interface is built.
 */
#include "controls/accessible_roles.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

constexpr char kRole[] = "daybrookAccessibleRole";

class RoleAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRole) : QVariant();
    // Null hands the object on to Qt's other factories, so a widget without the property keeps its
    // usual interface.
    return role.isValid() ? new RoleAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Stored before the query below, which may itself build the interface and must then find the
    // role.
    widget->setProperty(kRole, int(role));
    // Qt may have made the widget's interface already (a label's, as soon as
    // it is given a text): that one gives way to ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
