/*
 * Works on a journal file through SQLite's C interface directly. Failing to open or prepare ends
 * the test program, while Exec() hands the message back so that a test can expect a refusal.
 * Scalar() and Rows() both read their values through ColumnValue().
 */
#include "support/own_connection.h"

#include "engine/sqlite_db.h"

#include <sqlite3.h>

OwnConnection::OwnConnection(const QString& path, Functions functions)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        qFatal("cannot open %s: %s", qPrintable(path), sqlite3_errmsg(m_db));
    // Waits up to ten seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 10000);
    if (functions == Ours)
        RegisterJetFunctions(m_db);
}

// sqlite3_close() refuses while statements are open, so the methods here finalize theirs before
// returning.
OwnConnection::~OwnConnection() { sqlite3_close(m_db); }

QString OwnConnection::Exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return {};
    // SQLite allocated this text, so it is copied and then given back. Statements before the
    // failing one have already run.
    const QString message = QString::fromUtf8(error);
    sqlite3_free(error);
    return message;
}

QVariant OwnConnection::Scalar(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("cannot prepare %s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
    // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, as the temporary
    // UTF-8 bytes are gone after the call.
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_text(stmt, i + 1, params[i].toString().toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
    // The value is copied out before finalizing, which frees the column's memory.
    const QVariant value = sqlite3_step(stmt) == SQLITE_ROW ? ColumnValue(stmt, 0) : QVariant();
    sqlite3_finalize(stmt);
    return value;
}

QStringList OwnConnection::Rows(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("cannot prepare %s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
    QStringList rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList values;
        // A row of Null, the text Walk and the number 5 becomes NULL, 'Walk', 5.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const QVariant value = ColumnValue(stmt, c);
            if (!value.isValid())
                values << QStringLiteral("NULL");
            else if (value.typeId() == QMetaType::QString)
                values << u'\'' + value.toString() + u'\'';
            else
                values << value.toString();
        }
        rows << values.join(QStringLiteral(", "));
    }
    sqlite3_finalize(stmt);
    return rows;
}

QVariant ColumnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    default:
        // Blobs come here too and are read as UTF-8; the byte count keeps zero bytes inside the
        // text.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    }
}
