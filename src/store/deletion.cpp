#include "store/deletion.h"

#include "store/account_keys.h"
#include "store/engine_error.h"
#include "store/opened_texts.h"
#include "store/sqlite_db.h"
#include "store/word_index.h"

void PurgeDeleted(Connection& connection)
{
    // The log still holds the pages as they were before the deletion. When
    // another running copy is reading, the log cannot be emptied now; the
    // next deletion or the last copy to close the file empties it.
    connection.Checkpoint();
}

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
                                  "PersonalWord", "PrivacyKey", "Privacy"})
            connection.Execute(
                QStringLiteral("DELETE FROM %1 WHERE PrivacyID = ?").arg(QLatin1String(table)),
                {privacyId});
        transaction.Commit();
    }
    PurgeDeleted(connection);
}
