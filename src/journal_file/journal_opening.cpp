#include "engine/journal_opening.h"

#include "journal_file/journal_additions.h"
#include "journal_file/schema.h"

void OpenJournalContents(Connection& connection)
{
    UpgradeJournal(connection);
    PrepareJournal(connection);
}
