#include "entries/time_completion.h"

#include "platform/dates.h"
#include "platform/numbers.h"

namespace {

// A text that reads as a time becomes "hhmm"; one that does not stays.
QString Converted(const QString& text)
{
    const auto time = ReadTime(text);
    return time ? time->toString(QStringLiteral("HHmm")) : text;
}

} // namespace

QString CompleteTime(const QString& typed)
{
    const bool hasHalf =
        typed.contains(u'a', Qt::CaseInsensitive) || typed.contains(u'p', Qt::CaseInsensitive);
    if (!hasHalf)
        return typed;
    if (typed.contains(u':'))
        return Converted(typed);
    const QString s = Trim(typed);
    const qsizetype length = s.size();
    if (length == 4 || length == 5) // "930a", "1045p": the colon goes before the minutes
        return Converted(s.left(length - 3) + u':' + s.right(3));
    if (length == 2 || length == 3) // "9a", "12p"
        return Converted(typed);
    return typed;
}
