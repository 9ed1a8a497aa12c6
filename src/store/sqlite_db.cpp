/*
 * Opens journal files and runs SQL on them. Connection::Open checks the password against the
 * stored hash, prepares the file for searching and caches the connection, so later calls with the
 * same path and password share it. Statement compiles the SQL and binds its values, and Step then
 * moves through the rows. SQLite errors met there become EngineError through Connection::Fail.
 */
#include "store/sqlite_db.h"

#include "platform/password_hash.h"
#include "store/engine_error.h"
#include "store/jet_pattern.h"
#include "store/jet_text.h"
#include "store/search_index.h"

#include <QDate>
#include <QFileInfo>
#include <map>
#include <sqlite3.h>

namespace {

std::map<std::pair<QString, QString>, std::shared_ptr<Connection>>& Cache()
{
    static std::map<std::pair<QString, QString>, std::shared_ptr<Connection>> cache;
    return cache;
}

// SQLite passes lengths in bytes and does not promise a closing zero, so the lengths must be used
// to build the strings.
int CollateJet(void*, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    return JetCompareText(sa, sb);
}

void BindParam(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // An unset value becomes SQL NULL; an empty but set string goes on to the default case and is
    // stored as ''.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    // Stored as yyyy-mm-dd text, so comparing as text also orders by date. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, which are gone after this statement.
    case QMetaType::QDate:
        sqlite3_bind_text(stmt, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        break;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// SQLite keeps collations and functions per connection, not in the file, so each new handle needs
// this before it touches a JETTEXT column.
void RegisterJetFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, CollateJet);
    // SQL's "x LIKE p" calls like(p, x).
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            JetLikeFunction, nullptr, nullptr);
}

void ApplyJournalPragmas(sqlite3* db)
{
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;",
                 nullptr, nullptr, nullptr);
}

std::shared_ptr<Connection> Connection::Open(const QString& path, const QString& password)
{
    const QString canonical = QFileInfo(path).absoluteFilePath();
    auto& cache = Cache();
    const auto key = std::make_pair(canonical, password);
    // A hit skips the file and password checks. The password is part of the key, so a different
    // one misses here and is tested against the hash.
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    if (!QFileInfo(canonical).isFile())
        throw EngineError(QStringLiteral("Could not find file '%1'.").arg(canonical));

    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a file that vanishes after the check above gives an error, not a
    // new empty database.
    const int rc =
        sqlite3_open_v2(canonical.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw EngineError(QStringLiteral("Cannot open '%1': %2").arg(canonical, message));
    }
    // From here the shared pointer owns the handle, and any throw below closes it.
    std::shared_ptr<Connection> connection(new Connection(db, canonical));
    RegisterJetFunctions(db);
    ApplyJournalPragmas(db);

    QString stored;
    try {
        Statement read(*connection, QStringLiteral("SELECT PasswordHash FROM DaybrookFile"));
        if (read.Step())
            stored = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(read.handle(), 0)));
    } catch (const EngineError&) {
        throw EngineError(QStringLiteral("Unrecognized database format '%1'.").arg(canonical));
    }
    if (!SecretMatchesHash(password, stored))
        throw EngineError(QStringLiteral("Not a valid password."));
    // Runs before the connection is cached: if preparing throws, nothing is kept and the next call
    // starts over.
    PrepareForSearch(*connection);
    cache.emplace(key, connection);
    return connection;
}

// Drops only the cache's share; a connection still held elsewhere stays open until its last holder
// lets go.
void Connection::CloseAll() { Cache().clear(); }

// Unlike sqlite3_close, the v2 form puts off the real closing until statements still open on the
// handle are finalized.
Connection::~Connection() { sqlite3_close_v2(m_db); }

QString Connection::FileId() const
{
    Statement read(*this, QStringLiteral("SELECT FileId FROM DaybrookFile"));
    if (!read.Step())
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.handle(), 0)));
}

void Connection::Execute(const QString& sql, const QVariantList& params)
{
    // SQLite does the work while stepping, so the statement is run to its end and any rows are
    // discarded.
    Statement statement(*this, sql, params);
    while (statement.Step()) {
    }
}

// The handle keeps only its latest error, so call this before making another SQLite call on it.
void Connection::Fail() const { throw EngineError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

Statement::Statement(const Connection& connection, const QString& sql, const QVariantList& params)
    : m_connection(connection)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &m_stmt,
                           nullptr) != SQLITE_OK)
        connection.Fail();
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size()) {
        // A constructor that throws never gets its destructor run, so the statement is finalized
        // by hand.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw EngineError(QStringLiteral("Too few parameters. Expected %1.").arg(expected));
    }
    // SQLite numbers parameters from 1, the list from 0: params[0] fills the first question mark.
    for (int i = 0; i < params.size(); ++i)
        BindParam(m_stmt, i + 1, params[i]);
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Everything but a row or a normal end throws, including SQLITE_BUSY once the lock wait has
    // run out.
    m_connection.Fail();
}
