#pragma once
#include <QAccessible>

class QWidget;

// The role a screen reader is told for widget, where Qt's own does not fit
// (a plain widget is a filler to it, a label static text). A label keeps
// its text as its name.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);
