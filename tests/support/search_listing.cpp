/*
 * Runs the program's own search condition for one owner and reduces the result to entry IDs.
 */
#include "support/search_listing.h"

#include "engine/recordset.h"
#include "search/entry_search.h"
#include "support/fixture.h"

std::shared_ptr<Recordset> SearchListing(const Fixture& f, qint64 owner, const QString& text)
{
    const SearchCondition condition = TitleOrTextMatches(*f.db(), text);
    // The owner comes first in the parameters because its question mark stands before those in
    // condition.sql. The table part follows the same condition's namesFewEntries, so both must
    // come from one call.
    return Recordset::Open(f.db(),
                           QStringLiteral("SELECT EntryID FROM ") +
                               EntriesFrom(condition.namesFewEntries) +
                               QStringLiteral(" WHERE PrivacyID = ? AND ") + condition.sql +
                               QStringLiteral(" ORDER BY EntryID"),
                           QVariantList{owner} + condition.params);
}

QList<qint64> Ids(const std::shared_ptr<Recordset>& rs)
{
    QList<qint64> ids;
    for (int row = 0; row < rs->RecordCount(); ++row)
        ids << rs->Value(row, 0).toLongLong();
    return ids;
}
