#include "entries/time_completion.h"

#include "platform/dates.h"
#include "platform/numbers.h"

QString CompleteTime(const QString& typed)
{
    const bool hasHalf =
        typed.contains(u'a', Qt::CaseInsensitive) || typed.contains(u'p', Qt::CaseInsensitive);
    if (!hasHalf)
        return typed;
    QString s = Trim(typed);
    qsizetype digits = 0;
    while (digits < s.size() && s[digits] >= u'0' && s[digits] <= u'9')
        ++digits;
    // "930a", "1045pm": the colon goes before the minutes.
    if ((digits == 3 || digits == 4) && !s.contains(u':'))
        s.insert(digits - 2, u':');
    // Text that does not read as a time, colon or not, is left as typed.
    const auto time = ReadTime(s);
    return time ? time->toString(QStringLiteral("HHmm")) : typed;
}
