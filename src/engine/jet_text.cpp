#include "engine/jet_text.h"

#include <QCollator>
#include <QString>

int JetCompareText(QStringView a, QStringView b)
{
    // Alphabetical order as a person reads it (accented letters beside their
    // base letter); equal only when equal but for letter case.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(a, b);
    return order != 0 ? order : a.compare(b, Qt::CaseInsensitive);
}
