/*
 * Builds the SQL text for the journal's lists and record sets; nothing is run here. The fixed
 * statements are picked from a table by their Query number and completed with one number, while
 * the other two are joined from pieces around the account's number. Only whole numbers, a date
 * literal and the entries' source are put in, so no typed text enters a statement. Top 1 is not
 * SQLite's own syntax, so the text cannot go to SQLite as it stands.
 */
#include "journal_file/statements.h"

#include "engine/engine_error.h"
#include "platform/dates.h"
#include "search/entry_search.h"

#include <array>

namespace {

// Order is the contract: element n - 1 belongs to Query value n, so a new statement goes in at the
// same place in both. A shorter list would still compile and leave null pointers at the end.
constexpr std::array<const char*, 15> kFixed = {
    // 1: the login list
    "SELECT * FROM Privacy ORDER BY User ASC",
    // 2: the signed-in user's row
    "SELECT * FROM Privacy WHERE PrivacyID=",
    // 3: the same, when the security notice is cleared
    "SELECT * FROM Privacy WHERE PrivacyID =",
    // 4, 5: active / inactive people
    "SELECT * FROM Person WHERE PrivacyID=%1 AND Inactive=False ORDER BY PersonName ASC",
    "SELECT * FROM Person WHERE PrivacyID=%1 AND Inactive=True ORDER BY PersonName ASC",
    // 6, 7: active / inactive categories
    "SELECT * FROM Category WHERE PrivacyID=%1 AND Inactive=False ORDER BY CategoryName ASC",
    "SELECT * FROM Category WHERE PrivacyID=%1 AND Inactive=True ORDER BY CategoryName ASC",
    // 8 to 11: the same with the shared "None" rows, for the Lookup lists
    "SELECT * FROM Person WHERE (PrivacyID=%1 AND Inactive=False) OR PersonID=1 ORDER BY "
    "PersonName ASC",
    "SELECT * FROM Person WHERE (PrivacyID=%1 AND Inactive=True) OR PersonID=1 ORDER BY "
    "PersonName ASC",
    "SELECT * FROM Category WHERE (PrivacyID=%1 AND Inactive=False) OR CategoryID=1 ORDER BY "
    "CategoryName ASC",
    "SELECT * FROM Category WHERE (PrivacyID=%1 AND Inactive=True) OR CategoryID=1 ORDER BY "
    "CategoryName ASC",
    // 12, 13: all the user's people / categories
    "SELECT * FROM Person WHERE PrivacyID=",
    "SELECT * FROM Category WHERE PrivacyID=",
    // 14: one entry
    "SELECT * FROM Entry WHERE EntryID=",
    // 15: all the user's entries
    "SELECT * FROM Entry WHERE PrivacyID=",
};

} // namespace

QString FixedStatement(Query query, qint64 value)
{
    // Query::OneEntry is 14 and reads kFixed[13]; with value 7 the result ends in "EntryID=7".
    const QString text = QString::fromLatin1(kFixed[size_t(query) - 1]);
    // Without this return the default value 0 would be appended after "ASC".
    if (query == Query::LoginList)
        return text;
    // Here the number belongs in the middle, before the Inactive test; the remaining statements
    // end in "=" and take it at the end.
    if (text.contains(u"%1"))
        return text.arg(value);
    return text + QString::number(value);
}

QString LastEntryStatement(qint64 privacyId, const QDate& today)
{
    // Newest first, so Top 1 is the latest entry not dated after today. The left joins keep an
    // entry whose person or category row is gone.
    return QStringLiteral("SELECT Top 1 EntryID, EntryDate, EntryTime, EntryTitle, PersonName, "
                          "CategoryName FROM (Entry LEFT JOIN Person ON "
                          "Entry.EntryPersonID=Person.PersonID) LEFT JOIN Category ON "
                          "Entry.EntryCatID=Category.CategoryID WHERE Entry.PrivacyID=") +
           QString::number(privacyId) + QStringLiteral(" AND Entry.EntryDate <=") +
           JetDateLiteral(today) + QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC");
}

QString LookupListStatement(qint64 privacyId, bool fewEntriesNamed)
{
    // The bracket opened here closes after the Person join, and the text ends in " AND ", so it is
    // valid only once a condition follows.
    return QStringLiteral("SELECT EntryID, EntryDate, EntryTime, EntryTitle, PersonName, "
                          "CategoryName FROM (") +
           EntriesFrom(fewEntriesNamed) +
           QStringLiteral(" LEFT JOIN Person ON Entry.EntryPersonID=Person.PersonID) LEFT JOIN "
                          "Category ON Entry.EntryCatID=Category.CategoryID WHERE "
                          "Entry.PrivacyID=") +
           QString::number(privacyId) + QStringLiteral(" AND ");
}
