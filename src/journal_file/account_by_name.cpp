/*
 * Searches forward by name, stepping past matches whose PrivacyID is 1, until another matches or
 * none is left.
 */
#include "journal_file/account_by_name.h"

#include "engine/recordset.h"

void FindAccount(Recordset& users, const QString& name)
{
    const QString condition = QStringLiteral("User = ?");
    users.FindFirst(condition, name);
    while (!users.NoMatch() && users.Fields(QStringLiteral("PrivacyID")).Value().toLongLong() == 1)
        users.FindNext(condition, name);
}
