#include "store/deletion.h"

#include "store/sqlite_db.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

namespace {

// Found by their schema, so an index added to the file later is merged too.
QStringList FullTextTables(Connection& connection)
{
    static const QRegularExpression fts5(
        QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s+TABLE\\b.*\\bUSING\\s+fts5\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList tables;
    Statement read(connection,
                   QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
    while (read.Step())
        if (fts5.match(read.Text(1)).hasMatch())
            tables << read.Text(0);
    return tables;
}

} // namespace

void PurgeDeleted(Connection& connection)
{
    // A deleted row leaves its terms in the index's older segments until
    // they are merged; this SQLite has no option to erase them at once.
    for (const QString& table : FullTextTables(connection)) {
        const QString name = QuotedIdentifier(table);
        connection.Execute(QStringLiteral("INSERT INTO %1(%1) VALUES('optimize')").arg(name));
    }
    // The log still holds the pages as they were before the deletion. When
    // another running copy is reading, the log cannot be emptied now; the
    // next deletion or the last copy to close the file empties it.
    const int rc = sqlite3_wal_checkpoint_v2(connection.handle(), nullptr,
                                             SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        connection.Fail();
}

void DeleteAccount(Connection& connection, qint64 privacyId)
{
    {
        WriteTransaction transaction(connection);
        for (const char* table : {"Entry", "Person", "Category", "Privacy"})
            connection.Execute(
                QStringLiteral("DELETE FROM %1 WHERE PrivacyID = ?").arg(QLatin1String(table)),
                {privacyId});
        transaction.Commit();
    }
    PurgeDeleted(connection);
}
