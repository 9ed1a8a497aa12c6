#include "journal_file/schema.h"

#include "crypto/password_hash.h"
#include "engine/engine_error.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_additions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <sqlite3.h>
#include <vector>

namespace {

// Text columns compare without regard to letter case: they name SQLite's
// NOCASE, which our connection replaces by a comparison for every alphabet,
// so the file stays readable by any SQLite. No index holds a text column
// that compares so (EntryDate is BINARY text), as the two comparisons order
// non-ASCII text differently and a stock SQLite would find such an index out
// of order. Declared types tell the record sets how to read a value back:
// LONG, DOUBLE, DATE ('yyyy-mm-dd' text), BOOLEAN (0/1), TEXT and LONGTEXT
// (memo).
constexpr char kTables[] = R"SQL(
CREATE TABLE Privacy (
  PrivacyID INTEGER PRIMARY KEY AUTOINCREMENT,
  User TEXT COLLATE NOCASE,
  Password TEXT COLLATE NOCASE,
  Color LONG,
  LogOffLimit DOUBLE,
  BDate DATE,
  DisplayBio BOOLEAN,
  Printer TEXT COLLATE NOCASE,
  Font TEXT COLLATE NOCASE,
  Size DOUBLE,
  FontColor TEXT COLLATE NOCASE,
  LastDate DATE,
  SecurityWarn DATE);
CREATE TABLE Person (
  PersonID INTEGER PRIMARY KEY AUTOINCREMENT,
  PersonName TEXT COLLATE NOCASE,
  PersonNote TEXT COLLATE NOCASE,
  PrivacyID LONG,
  Inactive BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Category (
  CategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryName TEXT COLLATE NOCASE,
  CategoryNote TEXT COLLATE NOCASE,
  PrivacyID LONG,
  Inactive BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Entry (
  EntryID INTEGER PRIMARY KEY AUTOINCREMENT,
  PrivacyID LONG,
  EntryDate DATE,
  EntryTime TEXT COLLATE NOCASE,
  EntryTitle TEXT COLLATE NOCASE NOT NULL,
  EntryDescription LONGTEXT COLLATE NOCASE,
  EntryPersonID LONG,
  EntryCatID LONG,
  PRating DOUBLE,
  ERating DOUBLE,
  IRating DOUBLE,
  EntryLock BOOLEAN NOT NULL DEFAULT 0);
CREATE INDEX EntryByOwnerDate ON Entry(PrivacyID, EntryDate);
CREATE INDEX PersonByOwner ON Person(PrivacyID);
CREATE INDEX CategoryByOwner ON Category(PrivacyID);
-- What the file itself needs to know: the database password's hash and a
-- number that tells one delivered file from another.
CREATE TABLE DaybrookFile (PasswordHash TEXT NOT NULL, FileId TEXT NOT NULL);
)SQL";

constexpr const char* kTableNames[] = {"Privacy", "Person", "Category", "Entry", "DaybrookFile"};

constexpr char kSeedRows[] = R"SQL(
INSERT INTO Privacy(PrivacyID, User) VALUES (1, 'New User');
INSERT INTO Person(PersonID, PersonName, PrivacyID, Inactive) VALUES (1, 'None', 1, 0);
INSERT INTO Category(CategoryID, CategoryName, PrivacyID, Inactive) VALUES (1, 'None', 1, 0);
)SQL";

bool NamesOldCollation(const Connection& db)
{
    Statement find(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE "
                                      "instr(upper(sql), 'COLLATE JETTEXT') > 0"));
    return find.Step();
}

void RemovePart(const QString& part)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(part + QLatin1String(suffix));
}

} // namespace

void CreateEmptyJournal(const QString& path, const QString& databasePassword)
{
    if (QFileInfo::exists(path))
        throw EngineError(QStringLiteral("'%1' already exists; it is left as it is.").arg(path));
    // Made under a name of its own and renamed once complete.
    const QString part =
        path + QStringLiteral(".%1.part").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    try {
        const auto db = Connection::CreateNew(part);
        {
            WriteTransaction transaction(*db);
            db->ExecuteScript(QString::fromLatin1(kTables) + QString::fromLatin1(kSeedRows));
            AddJournalAdditions(*db);
            db->Execute(
                QStringLiteral("INSERT INTO DaybrookFile(PasswordHash, FileId) VALUES (?, ?)"),
                {HashSecret(databasePassword), QUuid::createUuid().toString(QUuid::WithoutBraces)});
            transaction.Commit();
        }
        // Pages of 16 KiB, as the 4 KiB pages left a twelfth of each unused (a
        // row is a good share of one); set, as freeing pages is, only outside
        // the write-ahead log.
        db->ExecuteScript(QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA page_size = 16384; "
                                         "PRAGMA auto_vacuum = INCREMENTAL; VACUUM; "
                                         "PRAGMA journal_mode = WAL"));
        // Everything into the file itself, as only the file is renamed.
        Statement checkpoint(*db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (!checkpoint.Step() || sqlite3_column_int(checkpoint.handle(), 0) != 0)
            throw EngineError(QStringLiteral("the journal could not be written whole."));
    } catch (const EngineError& error) {
        RemovePart(part);
        throw EngineError(QStringLiteral("Cannot create '%1': %2").arg(path, error.message()));
    } catch (...) {
        RemovePart(part);
        throw;
    }
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(part + QLatin1String(suffix));
    QFile made(part);
    if (!made.rename(path)) { // never over a file that appeared meanwhile
        RemovePart(part);
        throw EngineError(QStringLiteral("Cannot create '%1': %2").arg(path, made.errorString()));
    }
}

void UpgradeJournal(Connection& db)
{
    if (!NamesOldCollation(db))
        return;
    WriteTransaction transaction(db);
    if (!NamesOldCollation(db)) // another running copy has just converted it
        return;
    // The counters as they were, numbers handed out but never written too.
    std::vector<std::pair<QString, qint64>> counters;
    {
        Statement read(db, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        while (read.Step())
            counters.emplace_back(read.Text(0), sqlite3_column_int64(read.handle(), 1));
    }
    QStringList indexes;
    {
        Statement read(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                          "AND sql IS NOT NULL"));
        while (read.Step())
            indexes << read.Text(0);
    }
    for (const QString& index : indexes)
        db.Execute(QStringLiteral("DROP INDEX ") + QuotedIdentifier(index));
    for (const char* table : kTableNames)
        db.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                       .arg(QuotedIdentifier(QString::fromLatin1(table)),
                            QuotedIdentifier(QStringLiteral("Old") + QString::fromLatin1(table))));
    db.ExecuteScript(QString::fromLatin1(kTables));
    for (const char* table : kTableNames) {
        const QString old = QStringLiteral("Old") + QString::fromLatin1(table);
        QStringList columns;
        {
            Statement read(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {old});
            while (read.Step())
                columns << QuotedIdentifier(read.Text(0));
        }
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                       .arg(QuotedIdentifier(QString::fromLatin1(table)), columns.join(u", "),
                            QuotedIdentifier(old)));
        db.Execute(QStringLiteral("DROP TABLE ") + QuotedIdentifier(old));
    }
    db.Execute(QStringLiteral("DELETE FROM sqlite_sequence"));
    for (const auto& [table, seq] : counters)
        db.Execute(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?, ?)"),
                   {table, seq});
    transaction.Commit();
}
