#include "journal_file/deletion.h"

#include "engine/engine_error.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_additions.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "search/opened_texts.h"
#include "search/word_index.h"

#include <QTimer>

namespace {

// How often a purge that a reader put off is tried again.
constexpr int kPurgeRetryMs = 250;

QString& PendingPurge()
{
    static QString path;
    return path;
}

void RetryPurge()
{
    QTimer::singleShot(kPurgeRetryMs, [] {
        const QString path = PendingPurge();
        PendingPurge().clear();
        try {
            // Bare: the journal was brought up to date when it was opened for
            // the deletion, and the shared connection is found again here.
            PurgeDeleted(*Connection::Open(path, DatabasePassword()));
        } catch (const EngineError&) {
            // The journal is gone or closed: the last copy to close it empties its log.
        }
    });
}

} // namespace

void PurgeDeleted(Connection& connection)
{
    // The log still holds the pages as they were before the deletion. While
    // a reader (another running copy, or the texts opening) holds it, the
    // log cannot be emptied; the window goes on and it is tried again soon,
    // until it is done or the last copy to close the file empties it.
    ReturnFreePages(connection);
    if (connection.Checkpoint() || !PendingPurge().isEmpty())
        return;
    PendingPurge() = connection.path();
    RetryPurge();
}

bool PurgePending() { return !PendingPurge().isEmpty(); }

void DeleteEntry(Connection& connection, qint64 entryId)
{
    {
        WriteTransaction transaction(connection);
        qint64 account = 0;
        {
            Statement owner(connection,
                            QStringLiteral("SELECT PrivacyID FROM Entry WHERE EntryID = ?"),
                            {entryId});
            if (!owner.Step())
                return;
            account = owner.Text(0).toLongLong();
        }
        connection.Execute(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {entryId});
        if (!ForgetIndexedEntry(connection.handle(), account,
                                account == SignedInAccount() ? SignedInKey() : nullptr, entryId))
            connection.Fail();
        transaction.Commit();
    }
    ForgetOpenedEntry(entryId);
    PurgeDeleted(connection);
}

void DeleteAccount(Connection& connection, qint64 privacyId)
{
    {
        WriteTransaction transaction(connection);
        for (const char* table : {"Entry", "EntryWords", "Person", "Category", "Draft",
                                  "PersonalWord", "RowSealed", "PrivacyKey", "Privacy"})
            connection.Execute(
                QStringLiteral("DELETE FROM %1 WHERE PrivacyID = ?").arg(QLatin1String(table)),
                {privacyId});
        transaction.Commit();
    }
    PurgeDeleted(connection);
}
