#include "journal/frm_journal.h"

#include "controls/dbcombo.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "store/data_control.h"
#include "store/main_module.h"

namespace {

// The Journal and Lookup lists of one table show what was changed here.
void ReloadPickers(DataControl* live, DataControl* entryList, DataControl* lookupList,
                   DBCombo* lookupPicker)
{
    if (auto rs = live->Recordset(); rs && rs->IsOpen() && rs->RecordCount() > 0)
        rs->MoveFirst();
    entryList->Recordset()->Requery();
    lookupList->Recordset()->Requery();
    lookupPicker->setText(QStringLiteral("None"));
}

} // namespace

void frmJournal::EnterPeopleTab()
{
    LoadPeopleCategoryGrids();
    if (!gFirstLogin || gPeopleTabShown)
        return;
    if (MsgBox(QStringLiteral("Here you should create your first few People and Categories.") +
                   kCrLf + kCrLf +
                   QStringLiteral("For People, you could start with ME (meaning yourself), family "
                                  "members and friends.") +
                   kCrLf + kCrLf +
                   QStringLiteral("For Categories, you could start with Private Thoughts, Dreams, "
                                  "Memorable Events, etc.") +
                   kCrLf + kCrLf +
                   QStringLiteral("Then, once you have a few of each setup, head over to the "
                                  "Journal tab and make your first Journal Entry.") +
                   kCrLf + kCrLf + QStringLiteral("Have FUN!!") + kCrLf + kCrLf +
                   QStringLiteral(
                       "Would you like to see Help Instructions for People/Categories NOW?"),
               vbYesNo, QStringLiteral("First Time on the Personal Settings Tab")) == vbYes)
        SendHelpKey(this);
    gPeopleTabShown = true;
}

void frmJournal::LeavePeopleTab()
{
    ReloadPickers(datPersonLive, datPerson, datPersonLook, dbcboPerson);
    ReloadPickers(datCatLive, datCat, datCatLook, dbcboCat);
}
