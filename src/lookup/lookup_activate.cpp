#include "lookup/lookup_tab.h"

#include "engine/data_control.h"
#include "engine/main_module.h"
#include "journal_file/statements.h"
#include "platform/clock.h"

// Every activation starts the Lookup list afresh with the last entry, which
// the Journal tab then shows.
void LookupTab::ActivateLookupTab()
{
    datPersonLook->Open(FixedStatement(Query::ActivePeopleAndNone, gPrivacyID));
    datCatLook->Open(FixedStatement(Query::ActiveCategoriesAndNone, gPrivacyID));

    datLookup->Open(LastEntryStatement(gPrivacyID, Today()));
    gLookupRS = datLookup->Recordset();
    if (gLookupRS->RecordCount() > 0) {
        gLookupRS->MoveLast();
        gLookupRS->MoveFirst();
    }
    m_frame.ShowLookupEntry();
    ShowLookupList();
    SearchDescStr = QStringLiteral("Last Entry");
}
