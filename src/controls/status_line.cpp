#include "controls/status_line.h"

#include "controls/accessible_roles.h"
#include "controls/forms.h"

#include <QLabel>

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

void MakeStatusLine(QLabel* label) { SetAccessibleRole(label, QAccessible::StatusBar); }
