#include "store/entry_search.h"

#include "store/jet_pattern.h"

SearchCondition TitleOrTextMatches(const QString& text)
{
    const QString pattern = u'*' + text + u'*';
    const JetPattern jet(pattern);
    if (!jet.IsValid())
        return {QStringLiteral("0 = 1"), {}};
    if (jet.MatchesAnything())
        return {QStringLiteral("(EntryTitle IS NOT NULL OR EntryText IS NOT NULL)"), {}};
    return {QStringLiteral("EntryWordsLike(Entry.EntryID, ?)"), {pattern}};
}
