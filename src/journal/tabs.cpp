#include "journal/frm_journal.h"

#include "controls/dbcombo.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "store/data_control.h"
#include "store/main_module.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

enum Tab { kJournal = 0, kLookup = 1, kSettings = 2, kPeople = 3, kChart = 4 };

// Back from People/Category: the Journal and Lookup lists show its changes.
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

void frmJournal::sstabMain_Click(int previousTab)
{
    ResetIdle();
    const int tab = sstabMain->currentIndex();
    setProperty("helpContextId", 1100 + 100 * tab);

    if (tab == kJournal && previousTab == kLookup) {
        if (!fraEntryMove->isHidden()) {
            ShowLookupEntry();
        } else {
            gLookupEntryPending = true;
            MsgBox(QStringLiteral("You are in Add or Edit Mode.  Daybrook cannot display the Entry "
                                  "from Lookup until you Update, Done or Cancel."),
                   vbOKOnly, QStringLiteral("Cannot Display Lookup Entry"));
        }
    }

    if (tab == kPeople)
        LoadPeopleCategoryGrids();

    if (previousTab == kPeople) {
        ReloadPickers(datPersonLive, datPerson, datPersonLook, dbcboPerson);
        ReloadPickers(datCatLive, datCat, datCatLook, dbcboCat);
    }

    if (tab == kJournal && gFirstLogin) {
        if (!gPeopleTabShown) {
            MsgBox(
                QStringLiteral("Now, we suggest that you go to the People/Category tab to prepare "
                               "for your First Journal Entry!"),
                vbOKOnly, QStringLiteral("One more Stop... at People/Categories"));
            sstabMain->setCurrentIndex(kPeople);
            return;
        }
        if (gSettingsTabShown) {
            if (MsgBox(
                    QStringLiteral("Well, hopefully you have setup a few items on each of the "
                                   "Personal Settings and People/Category tabs.") +
                        kCrLf + kCrLf +
                        QStringLiteral("Now it is time to create your First Journal Entry...  The "
                                       "[New Entry] button is just waiting for you to click it!") +
                        kCrLf + kCrLf +
                        QStringLiteral("Would you like to Read about How to Use Daybrook Now?"),
                    vbYesNo, QStringLiteral("Ready to create Your First Entry!")) == vbYes)
                SendHelpKey(this);
            gFirstLogin = false;
        }
    }

    if (tab == kSettings && gFirstLogin && !gSettingsTabShown) {
        if (MsgBox(
                QStringLiteral("Here you should select your Background Color Preference, enter "
                               "your Birthdate, your Font Defaults, and your Preferred Printer.") +
                    kCrLf + kCrLf +
                    QStringLiteral("After each selection, do not forget to click on the respective "
                                   "[Save] button.") +
                    kCrLf + kCrLf +
                    QStringLiteral("If you like what we have setup for you, just click on each of "
                                   "the [Save] buttons to make it official!") +
                    kCrLf + kCrLf +
                    QStringLiteral(
                        "Then, when you are done here... go to the People/Categories tab.") +
                    kCrLf + kCrLf +
                    QStringLiteral(
                        "Would you like to see Help Instructions for Personal Settings NOW?"),
                vbYesNo, QStringLiteral("First Time on the Personal Settings Tab")) == vbYes)
            SendHelpKey(this);
        gSettingsTabShown = true;
    }

    if (tab == kPeople && gFirstLogin && !gPeopleTabShown) {
        if (MsgBox(
                QStringLiteral("Here you should create your first few People and Categories.") +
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

    if (tab == kChart)
        txtStDate->setFocus();
}
