#include "store/search_index.h"

#include "platform/rich_text.h"
#include "store/engine_error.h"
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

[[noreturn]] void Fail(sqlite3* db) { throw EngineError(QString::fromUtf8(sqlite3_errmsg(db))); }

void Run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw EngineError(message);
    }
}

// True when the statement gives a row.
bool Any(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        Fail(db);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail(db);
    return rc == SQLITE_ROW;
}

void AddColumn(sqlite3* db)
{
    WriteTransaction writing(db);
    if (!Any(db, "SELECT 1 FROM pragma_table_info('Entry') WHERE name = 'EntryText'"))
        Run(db, kColumn);
    Run(db, kMissingTexts);
    writing.Commit();
}

void AddIndex(sqlite3* db)
{
    WriteTransaction writing(db);
    const bool complete =
        Any(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'EntrySearch'") &&
        Any(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Entry' "
                "AND name IN ('EntrySearchAdd', 'EntrySearchRemove', 'EntrySearchChange') "
                "HAVING count(*) = 3");
    if (!complete)
        Run(db, kIndex);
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

void AddSearchSchema(sqlite3* db)
{
    AddColumn(db);
    AddIndex(db);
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
                batch.emplace_back(
                    sqlite3_column_int64(read.handle(), 0),
                    ReaderText(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(read.handle(), 1)),
                        sqlite3_column_bytes(read.handle(), 1))));
        }
        if (batch.empty())
            break; // another copy of the program did the rest
        WriteTransaction writing(connection.handle());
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
    Run(connection.handle(), "ANALYZE Entry");
}

} // namespace

void DeriveReaderTexts(Connection& connection) { Derive(connection, MissingTexts(connection), 0); }

void PrepareForSearch(Connection& connection)
{
    sqlite3* db = connection.handle();
    AddColumn(db);
    const int missing = MissingTexts(connection);
    if (missing <= kRebuildAbove) {
        Derive(connection, missing, 0);
        AddIndex(db);
        CountEntries(connection);
        return;
    }
    // Many: the index is made afresh after the texts, its making one more step.
    {
        WriteTransaction writing(db);
        Run(db, kNoIndex);
        writing.Commit();
    }
    Derive(connection, missing, 1);
    AddIndex(db);
    CountEntries(connection);
    Tell(missing + 1, missing + 1);
}

void SetSearchPreparationProgress(SearchPreparationProgress progress)
{
    Progress() = std::move(progress);
}
