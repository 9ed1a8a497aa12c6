#include "journal/frm_journal.h"

#include "store/data_control.h"
#include "store/main_module.h"
#include "store/statements.h"

void frmJournal::LoadPeopleCategoryGrids()
{
    datPersonLive->Open(FixedStatement(4, gPrivacyID));
    datCatLive->Open(FixedStatement(6, gPrivacyID));
}
