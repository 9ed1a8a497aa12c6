#include "journal/frm_journal.h"

#include "store/data_control.h"
#include "store/main_module.h"
#include "store/statements.h"

void frmJournal::LoadPeopleCategoryGrids()
{
    datPersonLive->Open(FixedStatement(Query::ActivePeople, gPrivacyID));
    datCatLive->Open(FixedStatement(Query::ActiveCategories, gPrivacyID));
}
