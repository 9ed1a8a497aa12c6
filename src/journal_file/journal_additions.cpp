#include "journal_file/journal_additions.h"

#include "engine/sqlite_db.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"
#include "privacy/personal_words.h"
#include "privacy/row_seals.h"
#include "privacy/sealing_conversion.h"
#include "search/opened_texts.h"
#include "search/word_index.h"

#include <sqlite3.h>

namespace {

// What journals from before kept for searching: every entry's words in plain
// text, in an index and in an index of rows still to derive.
constexpr char kOldSearchIndex[] = R"SQL(
DROP TRIGGER IF EXISTS EntrySearchAdd;
DROP TRIGGER IF EXISTS EntrySearchRemove;
DROP TRIGGER IF EXISTS EntrySearchChange;
DROP TABLE IF EXISTS EntrySearch;
DROP INDEX IF EXISTS EntryTextMissing;
)SQL";

constexpr qint64 kIncremental = 2; // as PRAGMA auto_vacuum tells it

// Below this many entries the planner's guesses serve well enough.
constexpr qint64 kCountedFrom = 1000;

qint64 Number(Connection& connection, const QString& sql)
{
    Statement read(connection, sql);
    return read.Step() ? sqlite3_column_int64(read.handle(), 0) : 0;
}

bool HasOldSearchIndex(Connection& connection)
{
    return Number(connection,
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                 "('EntrySearch', 'EntrySearchAdd', 'EntryTextMissing')")) > 0;
}

// Without statistics SQLite takes each user to have some ten entries; told
// how many there are, it reads a user's entries by the owner's index.
// Counted again when the journal has grown (or shrunk) to twice (half) the
// counted size.
void CountEntries(Connection& connection)
{
    const qint64 entries = Number(connection, QStringLiteral("SELECT count(*) FROM Entry"));
    if (entries < kCountedFrom)
        return;
    const bool counted =
        Number(connection,
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")) >
        0;
    // Counted before the listing indexes were made: their figures are missing.
    const qint64 known =
        counted ? Number(connection, QStringLiteral("SELECT CASE count(*) WHEN 2 THEN "
                                                    "max(CAST(stat AS INTEGER)) ELSE 0 END FROM "
                                                    "sqlite_stat1 WHERE tbl = 'Entry' AND idx IN "
                                                    "('EntryListing', 'EntryByOwnerId')"))
                : 0;
    if (known > 0 && entries <= 2 * known && known <= 2 * entries)
        return;
    connection.ExecuteScript(QStringLiteral("ANALYZE Entry"));
}

// Journals from before stored "no birth date" as 1 January 1800; it is an
// empty value now, so that date can be a birth date. Done once per file, as
// the file's user_version tells.
void ForgetOldBirthDateMark(Connection& connection)
{
    if (Number(connection, QStringLiteral("PRAGMA user_version")) >= 1)
        return;
    WriteTransaction writing(connection);
    connection.Execute(
        QStringLiteral("UPDATE Privacy SET BDate = NULL WHERE BDate = '1800-01-01'"));
    connection.ExecuteScript(QStringLiteral("PRAGMA user_version = 1"));
    writing.Commit();
}

// Another running copy using the file meanwhile leaves it for the next time.
void ExecuteUnlessBusy(Connection& connection, const char* sql)
{
    if (sqlite3_exec(connection.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK &&
        sqlite3_errcode(connection.handle()) != SQLITE_BUSY)
        connection.Fail();
}

// Journals from before kept every freed page; switching that off takes one
// rewrite of the file.
void ReturnFreePagesFromNowOn(Connection& connection)
{
    if (Number(connection, QStringLiteral("PRAGMA auto_vacuum")) != kIncremental)
        ExecuteUnlessBusy(connection, "PRAGMA auto_vacuum = INCREMENTAL; VACUUM");
}

} // namespace

void ReturnFreePages(Connection& connection)
{
    ExecuteUnlessBusy(connection, "PRAGMA incremental_vacuum");
}

void AddJournalAdditions(Connection& connection)
{
    WriteTransaction writing(connection);
    if (Number(connection, QStringLiteral("SELECT count(*) FROM pragma_table_info('Entry') "
                                          "WHERE name = 'EntryText'")) == 0)
        connection.ExecuteScript(
            QStringLiteral("ALTER TABLE Entry ADD COLUMN EntryText LONGTEXT;"));
    // The Lookup list's columns: a search reads this index, a tenth of the
    // table's size; and the same by entry, where a search that found few
    // entries looks them up. Their text columns compare as bytes, so any
    // SQLite finds them in order (see the schema); the times of a day are
    // sorted after reading.
    connection.ExecuteScript(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS EntryListing ON Entry(PrivacyID, EntryDate, EntryTime "
        "COLLATE BINARY, EntryPersonID, EntryCatID, EntryTitle COLLATE BINARY);"
        "CREATE INDEX IF NOT EXISTS EntryByOwnerId ON Entry(PrivacyID, EntryID, EntryDate, "
        "EntryTime COLLATE BINARY, EntryPersonID, EntryCatID, EntryTitle COLLATE BINARY);"));
    AddAccountKeySchema(connection);
    AddEntryTouchedSchema(connection);
    AddWordIndexSchema(connection);
    AddDraftSchema(connection);
    AddPersonalWordSchema(connection);
    AddRowSealSchema(connection);
    writing.Commit();
}

void PrepareJournal(Connection& connection)
{
    AddJournalAdditions(connection);
    if (HasOldSearchIndex(connection)) {
        {
            WriteTransaction writing(connection);
            connection.ExecuteScript(QString::fromLatin1(kOldSearchIndex));
            writing.Commit();
        }
        EraseUnsealedCopies(connection);
    }
    ForgetOldBirthDateMark(connection);
    ReturnFreePagesFromNowOn(connection);
    ReturnFreePages(connection);
    CountEntries(connection);
    connection.Checkpoint();
}
