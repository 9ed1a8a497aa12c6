#include "controls/status_line.h"

#include "controls/forms.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

constexpr char kStatusLine[] = "daybrookStatusLine";

// QLabel tells a reader of each new text (a name change); this gives that
// name the role readers announce.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* StatusLineFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    return label && label->property(kStatusLine).toBool() ? new StatusLineAccessible(label)
                                                          : nullptr;
}

} // namespace

void SetStatusLine(const QString& formName, const QString& text)
{
    Form* form = LoadedForm(formName);
    // The window's own line, not a label of that name on one of its pages.
    auto* line =
        form ? form->findChild<QLabel*>(QStringLiteral("lblStatus"), Qt::FindDirectChildrenOnly)
             : nullptr;
    // Only our own code names windows: a missing line is a fault of the program.
    if (!line)
        qFatal("No loaded window %s with a status line.", qPrintable(formName));
    line->setText(text);
}

void MakeStatusLine(QLabel* label)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(StatusLineFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    label->setProperty(kStatusLine, true);
    // Qt makes a label's interface as soon as it is given a text, before
    // it was marked here: that one gives way to ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
        made && made->role() != QAccessible::StatusBar)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
