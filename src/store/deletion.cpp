#include "store/deletion.h"

#include "store/sqlite_db.h"

void PurgeDeleted(Connection& connection)
{
    // The log still holds the pages as they were before the deletion. When
    // another running copy is reading, the log cannot be emptied now; the
    // next deletion or the last copy to close the file empties it.
    connection.Checkpoint();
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
