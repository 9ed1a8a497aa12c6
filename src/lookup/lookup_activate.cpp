#include "lookup/lookup_tab.h"

#include "platform/clock.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/statements.h"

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
