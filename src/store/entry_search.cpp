#include "store/entry_search.h"

#include "store/jet_pattern.h"
#include "store/opened_texts.h"
#include "store/sqlite_db.h"

namespace {

// Up to this share of the owner's entries, looking the found ones up one by
// one beats walking them all; it covers the rare words people search most.
constexpr qsizetype kFewShare = 16;

} // namespace

SearchCondition TitleOrTextMatches(Connection& connection, const QString& text)
{
    const QString pattern = u'*' + text + u'*';
    const JetPattern jet(pattern);
    if (!jet.IsValid())
        return {QStringLiteral("0 = 1"), {}};
    if (jet.MatchesAnything())
        return {QStringLiteral("(EntryTitle IS NOT NULL OR EntryText IS NOT NULL)"), {}};
    const auto found = EntriesFound(connection.handle(), pattern);
    if (qsizetype(found->ids.size()) <= found->among / kFewShare)
        return {QStringLiteral("Entry.EntryID IN (SELECT EntryID FROM EntriesLike(?))"),
                {pattern},
                true};
    return {QStringLiteral("EntryWordsLike(Entry.EntryID, ?)"), {pattern}};
}

QString EntryOwnerIs(qint64 privacyId, bool fewEntriesNamed)
{
    // The unary plus keeps SQLite from taking the owner's index, which it
    // would otherwise prefer to the IDs.
    return (fewEntriesNamed ? QStringLiteral("+Entry.PrivacyID=")
                            : QStringLiteral("Entry.PrivacyID=")) +
           QString::number(privacyId);
}
