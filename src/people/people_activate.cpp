#include "people/people_tab.h"

#include "controls/help.h"
#include "controls/msgbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"

void PeopleTab::EnterPeopleTab()
{
    LoadPeopleCategoryGrids();
    // Tested after the grids are loaded, so later visits skip the welcome but still get fresh
    // rows.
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
        SendHelpKey(window());
    // Set whichever button was pressed, so answering No also counts as having seen the welcome.
    gPeopleTabShown = true;
}

// The Journal and Lookup tabs' lists show what was changed here.
void PeopleTab::LeavePeopleTab()
{
    // A recordset that is missing, closed or empty is passed over; the pickers are refreshed
    // regardless.
    for (DataControl* live : {datPersonLive, datCatLive})
        if (auto rs = live->Recordset(); rs && rs->IsOpen() && rs->RecordCount() > 0)
            rs->MoveFirst();
    m_frame.RefreshPickers();
}
