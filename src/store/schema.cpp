/*
 * Builds a new journal file from nothing: one SQL script makes the tables, indexes and seed rows,
 * then a single DaybrookFile row records the password's hash and a fresh id. Connection::Open
 * later reads that hash to decide whether a password fits, and Connection::FileId returns the id.
 * The script begins a transaction that is left open for the steps after it, and the switch to
 * write-ahead logging comes last.
 */
#include "store/schema.h"

#include "platform/password_hash.h"
#include "store/engine_error.h"
#include "store/search_index.h"
#include "store/sqlite_db.h"

#include <QFileInfo>
#include <QUuid>
#include <sqlite3.h>

namespace {

// Text columns compare without regard to letter case (JETTEXT). Declared
// types tell the record sets how to read a value back: LONG, DOUBLE, DATE
// ('yyyy-mm-dd' text), BOOLEAN (0/1), TEXT and LONGTEXT (memo).
constexpr char kSchema[] = R"SQL(
CREATE TABLE Privacy (
  PrivacyID INTEGER PRIMARY KEY AUTOINCREMENT,
  User TEXT COLLATE JETTEXT,
  Password TEXT COLLATE JETTEXT,
  Color LONG,
  LogOffLimit DOUBLE,
  BDate DATE,
  DisplayBio BOOLEAN,
  Printer TEXT COLLATE JETTEXT,
  Font TEXT COLLATE JETTEXT,
  Size DOUBLE,
  FontColor TEXT COLLATE JETTEXT,
  LastDate DATE,
  SecurityWarn DATE);
CREATE TABLE Person (
  PersonID INTEGER PRIMARY KEY AUTOINCREMENT,
  PersonName TEXT COLLATE JETTEXT,
  PersonNote TEXT COLLATE JETTEXT,
  PrivacyID LONG,
  Inactive BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Category (
  CategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryName TEXT COLLATE JETTEXT,
  CategoryNote TEXT COLLATE JETTEXT,
  PrivacyID LONG,
  Inactive BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE Entry (
  EntryID INTEGER PRIMARY KEY AUTOINCREMENT,
  PrivacyID LONG,
  EntryDate DATE,
  EntryTime TEXT COLLATE JETTEXT,
  EntryTitle TEXT COLLATE JETTEXT NOT NULL,
  EntryDescription LONGTEXT COLLATE JETTEXT,
  EntryPersonID LONG,
  EntryCatID LONG,
  PRating DOUBLE,
  ERating DOUBLE,
  IRating DOUBLE,
  EntryLock BOOLEAN NOT NULL DEFAULT 0);
CREATE INDEX EntryByOwnerDate ON Entry(PrivacyID, EntryDate, EntryTime);
CREATE INDEX PersonByOwner ON Person(PrivacyID);
CREATE INDEX CategoryByOwner ON Category(PrivacyID);
-- What the file itself needs to know: the database password's hash and a
-- number that tells one delivered file from another.
CREATE TABLE DaybrookFile (PasswordHash TEXT NOT NULL, FileId TEXT NOT NULL);
INSERT INTO Privacy(PrivacyID, User) VALUES (1, 'New User');
INSERT INTO Person(PersonID, PersonName, PrivacyID, Inactive) VALUES (1, 'None', 1, 0);
INSERT INTO Category(CategoryID, CategoryName, PrivacyID, Inactive) VALUES (1, 'None', 1, 0);
)SQL";

} // namespace

void CreateEmptyJournal(const QString& path, const QString& databasePassword)
{
    // Checked before SQLite is called, because opening with SQLITE_OPEN_CREATE would accept an
    // existing file and the script would then run inside it.
    if (QFileInfo::exists(path))
        throw EngineError(QStringLiteral("'%1' already exists; it is left as it is.").arg(path));
    // A bare handle that nothing owns, so every path that leaves after the open has to close it by
    // hand.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails; the message lives in it and
        // must be copied before the close.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw EngineError(QStringLiteral("Cannot create '%1': %2").arg(path, message));
    }
    // Has to precede the script: EntryByOwnerDate includes EntryTime, and an index over a JETTEXT
    // column cannot be made until that collation is known to the connection.
    RegisterJetFunctions(db);
    char* error = nullptr;
    // BEGIN without a COMMIT: if a statement of the script fails, closing the handle rolls back
    // those before it.
    QByteArray script = QByteArray("BEGIN;") + kSchema;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is allocated by SQLite, hence the copy, then sqlite3_free, then the close.
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        sqlite3_close(db);
        throw EngineError(message);
    }
    try {
        AddSearchSchema(db);
    } catch (const EngineError&) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DaybrookFile(PasswordHash, FileId) VALUES (?, ?)", -1,
                       &insert, nullptr);
    // Bound below as SQLITE_STATIC, which makes SQLite keep the pointer rather than a copy, so
    // both byte arrays must outlive the step.
    const QByteArray hash = HashSecret(databasePassword).toUtf8();
    const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    sqlite3_bind_text(insert, 1, hash.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, id.constData(), -1, SQLITE_STATIC);
    const int rc = sqlite3_step(insert);
    sqlite3_finalize(insert);
    // A failed insert skips the COMMIT through the short circuit. The journal mode follows the
    // COMMIT since SQLite cannot change to WAL inside a transaction.
    if (rc != SQLITE_DONE || sqlite3_exec(db, "COMMIT; PRAGMA journal_mode=WAL;", nullptr, nullptr,
                                          nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw EngineError(message);
    }
    sqlite3_close(db);
}
