#pragma once
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One open journal file. Connections are shared per file and password for
// the life of the program, so the password is checked once and every data
// control sees the others' writes at once.
class Connection {
public:
    // Opens an existing journal as it lies, with our functions and the
    // journal pragmas; a missing file, a file that is no journal or a wrong
    // password is an EngineError. Bringing it up to the current schema is
    // the journal file's own opening (journal_file/journal_opening.h).
    static std::shared_ptr<Connection> Open(const QString& path, const QString& password);
    // A new, empty database file at path, which must not exist yet: our
    // functions and the journal pragmas, no tables. For the journal maker;
    // never shared.
    static std::unique_ptr<Connection> CreateNew(const QString& path);
    // An existing file as it lies: our functions and the busy timeout, but
    // no password, no pragmas and no change to the file. For copying a
    // journal page by page; never shared.
    static std::unique_ptr<Connection> OpenForCopy(const QString& path);
    // Closes every connection Open made, also those a record set still
    // holds, so the last one out folds the write-ahead log into the file and
    // removes it and its index (at the program's end; tests remove their
    // journals). A connection used after it opens its file again.
    static void CloseAll();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const;
    QString path() const { return m_path; }
    // A number the journal maker gave this file, to recognise a new file.
    QString FileId() const;

    // Runs one statement of ours (not Jet text) with parameters; for writes.
    void Execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements of ours without parameters.
    void ExecuteScript(const QString& sql);
    // Copies the write-ahead log into the file and empties it, so no page as
    // it was before stays in the log. Waits for no reader or writer: false
    // when one (another running copy, or our own texts opening) holds the
    // log now, and then only what it does not need was copied.
    bool Checkpoint();
    // Throws the engine's message for the last failed call.
    [[noreturn]] void Fail() const;
    // Whether the path still names the file this connection opened: not when
    // it was deleted, moved away or replaced meanwhile. A shared connection
    // asks before each commit and refuses to write into a file that is no
    // longer the journal.
    bool PathNamesOpenedFile() const;

private:
    explicit Connection(sqlite3* db, QString path);
    void Close();
    mutable sqlite3* m_db; // null once closed
    QString m_path;
    quint64 m_device = 0, m_inode = 0; // of the file opened
};

// A table or column name as SQL quotes it, for names that come from the
// file's own schema.
QString QuotedIdentifier(QString name);

// Holds one write transaction (taken at once, so two running copies never
// both write); rolled back unless committed. Inside a transaction already
// open it adds nothing: the outer one commits or rolls back the whole.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db);
    explicit WriteTransaction(Connection& connection) : WriteTransaction(connection.handle()) {}
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit();

private:
    sqlite3* m_db;
    bool m_own;
    bool m_done = false;
};

// Prepared statement that finalises itself.
class Statement {
public:
    Statement(const Connection& connection, const QString& sql, const QVariantList& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Step(); // true while a row is there
    sqlite3_stmt* handle() const { return m_stmt; }
    // The current row's column as text (Null reads as a null QString).
    QString Text(int column) const;
    QByteArray Blob(int column) const;
    bool IsBlob(int column) const;
    bool IsNull(int column) const;

private:
    const Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
};

// Throws the engine's error on the handle as an EngineError.
[[noreturn]] void FailOn(sqlite3* db);
// Opens a handle with our functions, the set-up steps and a busy timeout,
// so a write of another running copy is waited for, not taken as a fault
// (the shared connection's, and those of work off the window's thread).
// Throws EngineError.
sqlite3* OpenHandle(const QString& path, int flags);
// Declares our text comparison and LIKE on a fresh handle. The comparison
// replaces SQLite's NOCASE, the collation the schema names, and also goes by
// JETTEXT, the name journals made before used. Throws EngineError.
void RegisterJetFunctions(sqlite3* db);
// A step of a floor above for every handle, such as its own SQL functions:
// OpenHandle runs each one added, in turn, after our own functions, on every
// handle it opens from then on. A step added again is kept once.
using HandleSetUp = void (*)(sqlite3* db);
void AddHandleSetUp(HandleSetUp step);
// WAL and full sync, so two running copies share the file and every write is
// durable when it returns. A file that refuses either is an EngineError.
void ApplyJournalPragmas(sqlite3* db);
