#include "engine/sqlite_db.h"

#include "crypto/password_hash.h"
#include "engine/engine_error.h"
#include "engine/jet_pattern.h"
#include "engine/jet_text.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// Keyed by absolute path and password, so another password for the same file finds no entry and
// goes through the full check. The cache's own references keep connections open until CloseAll
// clears it.
std::map<std::pair<QString, QString>, std::shared_ptr<Connection>>& Cache()
{
    static std::map<std::pair<QString, QString>, std::shared_ptr<Connection>> cache;
    return cache;
}

// A static inside a function is built on first use, so a step can be added even while other files'
// statics are still being initialised.
std::vector<HandleSetUp>& SetUpSteps()
{
    static std::vector<HandleSetUp> steps;
    return steps;
}

// Every connection Open made that is still held somewhere.
std::vector<std::weak_ptr<Connection>>& Opened()
{
    // Weak, so this list keeps no connection alive; CloseAll uses it to reach those that outlive
    // the cache.
    static std::vector<std::weak_ptr<Connection>> opened;
    return opened;
}

// SQLite passes byte lengths and does not promise a terminating zero, so the texts are compared as
// sized views.
int CollateJet(void*, int lenA, const void* a, int lenB, const void* b)
{
    return JetCompareUtf8(QByteArrayView(static_cast<const char*>(a), lenA),
                          QByteArrayView(static_cast<const char*>(b), lenB));
}

// Binds by the variant's own type, so a number stays a number in the table and is not stored as
// text. SQLite counts parameters from 1. Types not named here go in as text.
int BindParam(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; they belong to a local that is
        // gone when this function returns, before the statement is stepped.
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        return sqlite3_bind_text(stmt, index,
                                 value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                 SQLITE_TRANSIENT);
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// How long a write waits for another running copy's write to end.
constexpr int kBusyTimeoutMs = 10000;

// The device and inode the path names now; nothing when it names no file.
std::optional<std::pair<quint64, quint64>> FileAt(const QString& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link is judged by the file it leads to.
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{quint64(info.st_dev), quint64(info.st_ino)};
}

// A commit into a journal no longer at its path would be lost with it, or
// go where another member of the computer put it: rolled back instead.
int RefuseMovedJournal(void* connection)
{
    // A nonzero result from a commit hook makes SQLite turn the COMMIT into a rollback and fail
    // with SQLITE_CONSTRAINT_COMMITHOOK, which FailOn puts into words.
    return static_cast<const Connection*>(connection)->PathNamesOpenedFile() ? 0 : 1;
}

// The first column of a pragma's first row ("" when it returns none).
QString PragmaResult(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) != SQLITE_OK)
        FailOn(db);
    const int rc = sqlite3_step(stmt);
    // The text belongs to the statement, so it is copied before the finalise, which in turn comes
    // before a possible throw so that the statement is not leaked.
    const QString value =
        rc == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
            : QString();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        FailOn(db);
    return value;
}

} // namespace

// Reports the last error held by the handle, so it must be called straight after the failing call,
// before another call on that handle replaces the error.
void FailOn(sqlite3* db)
{
    if (sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_COMMITHOOK)
        throw EngineError(
            QStringLiteral("The journal file '%1' is no longer the file Daybrook opened: it was "
                           "deleted, moved or replaced. Nothing was saved.")
                .arg(QString::fromUtf8(sqlite3_db_filename(db, "main"))));
    throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// The caller owns the returned handle. SQLite usually gives one back even when opening fails; it
// carries the error text and still has to be closed, hence the close in the catch. The busy
// timeout comes before the set-up steps so that their statements wait for a lock too.
sqlite3* OpenHandle(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    try {
        if (rc != SQLITE_OK)
            FailOn(db);
        if (sqlite3_busy_timeout(db, kBusyTimeoutMs) != SQLITE_OK)
            FailOn(db);
        RegisterJetFunctions(db);
        for (const HandleSetUp step : SetUpSteps())
            step(db);
    } catch (const EngineError&) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

namespace {

bool Writable(const QString& path)
{
    return access(QFile::encodeName(path).constData(), W_OK) == 0;
}

[[noreturn]] void Damaged(const QString& path, const QString& how)
{
    throw EngineError(QStringLiteral("The journal '%1' is damaged (%2). Restore it from a backup.")
                          .arg(path, how));
}

// Whether the file is shorter than its SQLite header says, with no log that
// could hold the rest: cut off.
bool CutOff(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    // Reads a number stored with its highest byte first: the bytes 0x10 0x00 give 4096. The cast
    // to quint8 keeps bytes above 127 from turning negative.
    const auto number = [&](int at, int bytes) {
        quint64 n = 0;
        for (int i = 0; i < bytes; ++i)
            n = n << 8 | quint8(header[at + i]);
        return n;
    };
    // The page count at offset 28 holds only when the change counter at 24 equals the number at
    // 92. If they differ, or a log that is not empty may hold the missing pages, nothing can be
    // concluded and the file passes.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")) ||
        number(24, 4) != number(92, 4) || QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return false;
    // A page size of 65536 does not fit into two bytes and is stored as 1. With 4096-byte pages
    // and a count of 10 the file needs 40960 bytes, so one of 36864 is cut off; a longer file is
    // accepted.
    const quint64 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    return pageSize * number(28, 4) > quint64(file.size());
}

// Faults SQLite tells only as "unable to open" or "not a database", or not
// before the first write, said as what they are.
void CheckJournalFile(const QString& path)
{
    for (const QString& log : {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        if (QFileInfo(log).isSymLink())
            throw EngineError(QStringLiteral("The journal '%1' is not opened: its log '%2' is a "
                                             "symbolic link, which may lead anywhere, not a file.")
                                  .arg(path, log));
    if (!Writable(path))
        throw EngineError(QStringLiteral("The journal '%1' is read-only: Daybrook writes into it "
                                         "at every sign-in and save, so it does not open it.")
                              .arg(path));
    // A read-only folder is accepted when both log files are already there and writable, since
    // SQLite then has no need to create them.
    if (!Writable(QFileInfo(path).absolutePath()) &&
        !(Writable(path + QStringLiteral("-wal")) && Writable(path + QStringLiteral("-shm"))))
        throw EngineError(QStringLiteral("The folder of the journal '%1' is read-only: Daybrook "
                                         "keeps the journal's log beside it, so it does not open "
                                         "the journal.")
                              .arg(path));
    if (CutOff(path))
        Damaged(path, QStringLiteral("it is shorter than its own header says"));
}

// A file that must be there already, for reading and writing.
sqlite3* OpenExisting(const QString& path)
{
    // Also refuses a folder. Without this check SQLite would report both cases only as unable to
    // open.
    if (!QFileInfo(path).isFile())
        throw EngineError(QStringLiteral("Could not find file '%1'.").arg(path));
    try {
        return OpenHandle(path, SQLITE_OPEN_READWRITE);
    } catch (const EngineError& error) {
        throw EngineError(QStringLiteral("Cannot open '%1': %2").arg(path, error.message()));
    }
}

} // namespace

// Registering a collation under NOCASE replaces the built-in one on this handle, and a
// two-argument "like" replaces the LIKE operator. Indexes on such columns are sorted by this
// comparison, so a handle without it would search them in the wrong order.
void RegisterJetFunctions(sqlite3* db)
{
    for (const char* name : {"NOCASE", "JETTEXT"})
        if (sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, CollateJet) != SQLITE_OK)
            FailOn(db);
    if (sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                JetLikeFunction, nullptr, nullptr) != SQLITE_OK)
        FailOn(db);
}

void AddHandleSetUp(HandleSetUp step)
{
    auto& steps = SetUpSteps();
    if (std::find(steps.begin(), steps.end(), step) == steps.end())
        steps.push_back(step);
}

void ApplyJournalPragmas(sqlite3* db)
{
    const QString mode = PragmaResult(db, "PRAGMA journal_mode=WAL");
    if (mode.compare(u"wal", Qt::CaseInsensitive) != 0)
        throw EngineError(
            QStringLiteral("Cannot use '%1': write-ahead logging cannot be turned on (the journal "
                           "mode stays '%2').")
                .arg(QString::fromUtf8(sqlite3_db_filename(db, "main")), mode));
    PragmaResult(db, "PRAGMA synchronous=FULL");
    // Setting synchronous returns no row, so the value is asked for separately; 2 stands for FULL.
    if (PragmaResult(db, "PRAGMA synchronous") != u"2")
        throw EngineError(QStringLiteral("Cannot use '%1': full sync cannot be turned on.")
                              .arg(QString::fromUtf8(sqlite3_db_filename(db, "main"))));
    PragmaResult(db, "PRAGMA foreign_keys=OFF");
    // Up to 32 MB of pages kept between statements: a large journal's listing
    // index is read from memory by every search after the first.
    PragmaResult(db, "PRAGMA cache_size=-32768");
    // Deleted text is overwritten with zeros, so no word of it stays in the file.
    if (PragmaResult(db, "PRAGMA secure_delete=ON") != u"1")
        throw EngineError(QStringLiteral("Cannot use '%1': deleted content cannot be erased.")
                              .arg(QString::fromUtf8(sqlite3_db_filename(db, "main"))));
}

std::shared_ptr<Connection> Connection::Open(const QString& path, const QString& password)
{
    // The path is made absolute but symbolic links are not resolved, so a link and its target get
    // separate entries and separate connections.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    auto& cache = Cache();
    const auto key = std::make_pair(canonical, password);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    // A missing file is passed over here so that OpenExisting can say it was not found, instead of
    // the check calling it read-only.
    if (QFileInfo(canonical).isFile())
        CheckJournalFile(canonical);
    std::shared_ptr<Connection> connection(new Connection(OpenExisting(canonical), canonical));
    // The hook holds a bare pointer to the connection, which stays valid because the connection's
    // destructor closes the handle.
    sqlite3_commit_hook(connection->handle(), RefuseMovedJournal, connection.get());
    QString stored;
    try {
        // SQLite reads a file only when it is first needed, so one that is no database, or lacks
        // this table, first fails here. Only SQLITE_CORRUPT is reported as damage.
        Statement read(*connection, QStringLiteral("SELECT PasswordHash FROM DaybrookFile"));
        if (read.Step())
            stored = read.Text(0);
    } catch (const EngineError& error) {
        if (sqlite3_errcode(connection->handle()) == SQLITE_CORRUPT)
            Damaged(canonical, error.message());
        throw EngineError(QStringLiteral("'%1' is not a Daybrook journal.").arg(canonical));
    }
    if (!SecretMatchesHash(password, stored))
        throw EngineError(QStringLiteral("Not a valid password."));
    // Only a caller who knows the password changes the file.
    ApplyJournalPragmas(connection->handle());
    cache.emplace(key, connection);
    Opened().push_back(connection);
    return connection;
}

std::unique_ptr<Connection> Connection::CreateNew(const QString& path)
{
    // SQLITE_OPEN_CREATE would open an existing file just as readily, so it is refused here first.
    if (QFileInfo::exists(path))
        throw EngineError(QStringLiteral("'%1' already exists; it is left as it is.").arg(path));
    std::unique_ptr<Connection> connection(
        new Connection(OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path));
    ApplyJournalPragmas(connection->handle());
    return connection;
}

std::unique_ptr<Connection> Connection::OpenForCopy(const QString& path)
{
    return std::unique_ptr<Connection>(new Connection(OpenExisting(path), path));
}

// Clearing the cache closes the connections held by nobody else. Expired entries are then removed
// because lock() on them would return null, and the ones still held are closed in place.
void Connection::CloseAll()
{
    Cache().clear();
    auto& opened = Opened();
    std::erase_if(opened, [](const std::weak_ptr<Connection>& held) { return held.expired(); });
    for (const auto& held : opened)
        held.lock()->Close();
}

// sqlite3_close_v2 puts off the real closing while statements are still unfinalised. The null
// pointer is what tells handle() to open the file again.
void Connection::Close()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Records which file the path named at opening, for PathNamesOpenedFile to compare with later.
Connection::Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path))
{
    if (const auto file = FileAt(m_path))
        std::tie(m_device, m_inode) = *file;
}

Connection::~Connection() { sqlite3_close_v2(m_db); }

bool Connection::PathNamesOpenedFile() const
{
    // An empty optional never equals a pair, so a deleted file gives false as well.
    return FileAt(m_path) == std::pair{m_device, m_inode};
}

sqlite3* Connection::handle() const
{
    if (!m_db) {
        m_db = OpenExisting(m_path);
        ApplyJournalPragmas(m_db);
    }
    return m_db;
}

QString Connection::FileId() const
{
    Statement read(*this, QStringLiteral("SELECT FileId FROM DaybrookFile"));
    if (!read.Step())
        return {};
    return read.Text(0);
}

// Steps until SQLite is done, ignoring returned rows; without stepping, nothing would be written.
// The number of parameters must match or Statement throws.
void Connection::Execute(const QString& sql, const QVariantList& params)
{
    Statement statement(*this, sql, params);
    while (statement.Step()) {
    }
}

// SQLite stops at the first statement that fails, and those before it stay in effect unless the
// caller has a transaction open around the script.
void Connection::ExecuteScript(const QString& sql)
{
    if (sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail();
}

void Connection::Fail() const { FailOn(m_db); }

bool Connection::Checkpoint()
{
    sqlite3* db = handle();
    // With no timeout the checkpoint gives up at once when the log is in use. The usual timeout is
    // put back before a possible throw, or later writes would fail instead of waiting.
    sqlite3_busy_timeout(db, 0);
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Fail();
    return rc == SQLITE_OK;
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString QuotedIdentifier(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Autocommit is off while a transaction is open, so m_own is true only for the outermost object.
// An inner one neither begins, commits nor rolls back.
WriteTransaction::WriteTransaction(sqlite3* db) : m_db(db), m_own(sqlite3_get_autocommit(db) != 0)
{
    if (m_own && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        FailOn(m_db);
}

WriteTransaction::~WriteTransaction()
{
    // Autocommit is asked again because SQLite may have ended the transaction itself, as after a
    // commit the hook refused; a ROLLBACK would then be an error. The result is ignored, since a
    // destructor must not throw.
    if (m_own && !m_done && sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::Commit()
{
    // m_done is set only after COMMIT succeeds, so a failed commit that leaves the transaction
    // open is still rolled back by the destructor.
    if (m_own && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        FailOn(m_db);
    m_done = true;
}

// Prepares and binds in one go. The destructor does not run when a constructor throws, so each
// failure after the prepare finalises the statement by hand.
Statement::Statement(const Connection& connection, const QString& sql, const QVariantList& params)
    : m_connection(connection)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &m_stmt,
                           nullptr) != SQLITE_OK)
        connection.Fail();
    // SQLite gives the highest parameter number, so ?1 used twice counts once and takes one value.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size()) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw EngineError(QStringLiteral("Too few parameters. Expected %1.").arg(expected));
    }
    for (int i = 0; i < params.size(); ++i)
        if (BindParam(m_stmt, i + 1, params[i]) != SQLITE_OK) {
            // The message is copied before the finalise, which may change the handle's last error.
            const QString message = QString::fromUtf8(sqlite3_errmsg(connection.handle()));
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw EngineError(message);
        }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// Once this has returned false, another call would run the statement again from the start. A
// failure throws, so false always means a normal end.
bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.Fail();
}

// The bytes are copied, so the result outlives the next Step. The pointer is fetched before the
// length because fetching may convert the value and so change its size.
QByteArray Statement::Blob(int column) const
{
    const void* bytes = sqlite3_column_blob(m_stmt, column);
    return QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(m_stmt, column));
}

bool Statement::IsBlob(int column) const
{
    // Ask this before Text or Blob on the same column: they may convert the value, after which
    // SQLite no longer defines its type.
    return sqlite3_column_type(m_stmt, column) == SQLITE_BLOB;
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// The text is fetched first, so the length that follows is that of the UTF-8 form. Passing the
// length keeps zero characters inside the text.
QString Statement::Text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
}
