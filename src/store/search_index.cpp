#include "store/search_index.h"

#include "platform/rich_text.h"
#include "store/sqlite_db.h"

#include <QString>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

constexpr char kColumn[] = "ALTER TABLE Entry ADD COLUMN EntryText LONGTEXT;";

// The rows still to derive, found without reading the table.
constexpr char kMissingTexts[] = "CREATE INDEX IF NOT EXISTS EntryTextMissing ON Entry(EntryID) "
                                 "WHERE EntryText IS NULL AND EntryDescription IS NOT NULL;";

// The index reads its texts from Entry (external content); the triggers
// hand it every change with the values it indexed before.
constexpr char kIndex[] = R"SQL(
CREATE VIRTUAL TABLE IF NOT EXISTS EntrySearch USING fts5(
  EntryTitle, EntryText, content='Entry', content_rowid='EntryID', tokenize='trigram');
DROP TRIGGER IF EXISTS EntrySearchAdd;
DROP TRIGGER IF EXISTS EntrySearchRemove;
DROP TRIGGER IF EXISTS EntrySearchChange;
CREATE TRIGGER EntrySearchAdd AFTER INSERT ON Entry BEGIN
  INSERT INTO EntrySearch(rowid, EntryTitle, EntryText)
    VALUES (new.EntryID, new.EntryTitle, new.EntryText);
END;
CREATE TRIGGER EntrySearchRemove AFTER DELETE ON Entry BEGIN
  INSERT INTO EntrySearch(EntrySearch, rowid, EntryTitle, EntryText)
    VALUES ('delete', old.EntryID, old.EntryTitle, old.EntryText);
END;
CREATE TRIGGER EntrySearchChange AFTER UPDATE OF EntryID, EntryTitle, EntryText ON Entry BEGIN
  INSERT INTO EntrySearch(EntrySearch, rowid, EntryTitle, EntryText)
    VALUES ('delete', old.EntryID, old.EntryTitle, old.EntryText);
  INSERT INTO EntrySearch(rowid, EntryTitle, EntryText)
    VALUES (new.EntryID, new.EntryTitle, new.EntryText);
END;
INSERT INTO EntrySearch(EntrySearch) VALUES ('rebuild');
)SQL";

constexpr char kNoIndex[] = R"SQL(
DROP TRIGGER IF EXISTS EntrySearchAdd;
DROP TRIGGER IF EXISTS EntrySearchRemove;
DROP TRIGGER IF EXISTS EntrySearchChange;
DROP TABLE IF EXISTS EntrySearch;
)SQL";

// With more texts to derive than this the index is made afresh afterwards,
// many times faster than following each row.
constexpr int kRebuildAbove = 2000;

constexpr int kBatch = 250;

// Below this many entries the planner's guesses serve well enough.
constexpr qint64 kCountedFrom = 1000;

SearchPreparationProgress& Progress()
{
    static SearchPreparationProgress progress;
    return progress;
}

// True when the statement gives a row.
bool Any(Connection& connection, const char* sql)
{
    Statement read(connection, QString::fromLatin1(sql));
    return read.Step();
}

void AddColumn(Connection& connection)
{
    WriteTransaction writing(connection);
    if (!Any(connection, "SELECT 1 FROM pragma_table_info('Entry') WHERE name = 'EntryText'"))
        connection.ExecuteScript(QString::fromLatin1(kColumn));
    connection.ExecuteScript(QString::fromLatin1(kMissingTexts));
    writing.Commit();
}

void AddIndex(Connection& connection)
{
    WriteTransaction writing(connection);
    const bool complete =
        Any(connection,
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'EntrySearch'") &&
        Any(connection,
            "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Entry' "
            "AND name IN ('EntrySearchAdd', 'EntrySearchRemove', 'EntrySearchChange') "
            "HAVING count(*) = 3");
    if (!complete)
        connection.ExecuteScript(QString::fromLatin1(kIndex));
    writing.Commit();
}

const QString kMissing =
    QStringLiteral(" FROM Entry WHERE EntryText IS NULL AND EntryDescription IS NOT NULL");

int MissingTexts(Connection& connection)
{
    Statement count(connection, QStringLiteral("SELECT count(*)") + kMissing);
    return count.Step() ? sqlite3_column_int(count.handle(), 0) : 0;
}

} // namespace

void AddSearchSchema(Connection& connection)
{
    AddColumn(connection);
    AddIndex(connection);
}

namespace {

void Tell(int done, int total)
{
    if (Progress())
        Progress()(qMin(done, total), total);
}

// Derives the missing texts; progress counts `moreSteps` more to come after.
void Derive(Connection& connection, int total, int moreSteps)
{
    int done = 0;
    while (done < total) {
        std::vector<std::pair<qint64, QString>> batch;
        {
            Statement read(connection, QStringLiteral("SELECT EntryID, EntryDescription") +
                                           kMissing + QStringLiteral(" LIMIT %1").arg(kBatch));
            while (read.Step())
                batch.emplace_back(sqlite3_column_int64(read.handle(), 0),
                                   ReaderText(read.Text(1)));
        }
        if (batch.empty())
            break; // another copy of the program did the rest
        WriteTransaction writing(connection);
        for (const auto& [entry, text] : batch)
            connection.Execute(QStringLiteral("UPDATE Entry SET EntryText = ? "
                                              "WHERE EntryID = ? AND EntryText IS NULL"),
                               {text.isNull() ? QStringLiteral("") : text, entry});
        writing.Commit();
        done += int(batch.size());
        Tell(done, total + moreSteps);
    }
}

qint64 Number(Connection& connection, const QString& sql)
{
    Statement read(connection, sql);
    return read.Step() ? sqlite3_column_int64(read.handle(), 0) : 0;
}

// Without statistics SQLite takes each user to have some ten entries and
// walks all of a user's entries in date order to pick those the index found;
// told how many there are, it fetches the found ones directly. Counted again
// when the journal has grown (or shrunk) to twice (half) the counted size.
void CountEntries(Connection& connection)
{
    const qint64 entries = Number(connection, QStringLiteral("SELECT count(*) FROM Entry"));
    if (entries < kCountedFrom)
        return;
    const bool counted =
        Number(connection,
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")) >
        0;
    const qint64 known =
        counted ? Number(connection, QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM "
                                                    "sqlite_stat1 WHERE tbl = 'Entry'"))
                : 0;
    if (known > 0 && entries <= 2 * known && known <= 2 * entries)
        return;
    connection.ExecuteScript(QStringLiteral("ANALYZE Entry"));
}

} // namespace

void DeriveReaderTexts(Connection& connection) { Derive(connection, MissingTexts(connection), 0); }

void PrepareForSearch(Connection& connection)
{
    AddColumn(connection);
    const int missing = MissingTexts(connection);
    if (missing <= kRebuildAbove) {
        Derive(connection, missing, 0);
        AddIndex(connection);
        CountEntries(connection);
        return;
    }
    // Many: the index is made afresh after the texts, its making one more step.
    {
        WriteTransaction writing(connection);
        connection.ExecuteScript(QString::fromLatin1(kNoIndex));
        writing.Commit();
    }
    Derive(connection, missing, 1);
    AddIndex(connection);
    CountEntries(connection);
    Tell(missing + 1, missing + 1);
}

void SetSearchPreparationProgress(SearchPreparationProgress progress)
{
    Progress() = std::move(progress);
}
