/*
 * Brings the Journal tab up to date when it is activated or entered. Activation opens the person
 * and category lists for gPrivacyID and then picks the default font, size and colour. Arriving
 * from Lookup shows the found entry, or marks it as pending while another entry is being written.
 * During a first login, arrival also leads the user by way of the People tab to the first entry.
 */
#include "entries/journal_tab.h"

#include "controls/controls.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "controls/picturebox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "journal_file/statements.h"

#include <QComboBox>
#include <QLabel>

void JournalTab::ActivateJournalTab()
{
    datPerson->Open(FixedStatement(Query::ActivePeople, gPrivacyID));
    datCat->Open(FixedStatement(Query::ActiveCategories, gPrivacyID));
    // A default missing from its list should give a negative index, which PickFormatItem ignores;
    // an item already current is not applied again.
    PickFormatItem(cboFonts, ListIndexOf(cboFonts, gFontName));
    PickFormatItem(cboFontSize, ListIndexOfNumber(cboFontSize, gFontSize));
    PickFormatItem(cboFontColor, ListIndexOf(cboFontColor, gFontColor));
    ShowBiorhythm(gDisplayBio);
}

void JournalTab::ShowBiorhythm(bool shown)
{
    picBio->setVisible(shown);
    lblBio->setVisible(shown);
}

// Reruns the statements ActivateJournalTab opened, so that has to come first.
void JournalTab::RefreshPickers()
{
    datPerson->Recordset()->Requery();
    datCat->Recordset()->Requery();
}

void JournalTab::EnterJournalTab(int previousTab)
{
    if (previousTab == JournalFrame::TabLookup) {
        if (m_entryState == EntryState::Viewing) {
            ShowLookupEntry();
        } else {
            gLookupEntryPending = true;
            MsgBox(QStringLiteral("You are in Add or Edit Mode.  Daybrook cannot display the Entry "
                                  "from Lookup until you Update, Done or Cancel."),
                   vbOKOnly, QStringLiteral("Cannot Display Lookup Entry"));
        }
    }

    if (!gFirstLogin)
        return;
    // Returning here leaves gFirstLogin set, so the next arrival carries on with the guidance.
    if (!gPeopleTabShown) {
        MsgBox(QStringLiteral("Now, we suggest that you go to the People/Category tab to prepare "
                              "for your First Journal Entry!"),
               vbOKOnly, QStringLiteral("One more Stop... at People/Categories"));
        m_frame.ShowTab(JournalFrame::TabPeople);
        return;
    }
    // With the settings tab not yet shown, nothing is asked and gFirstLogin stays set for a later
    // arrival.
    if (gSettingsTabShown) {
        if (MsgBox(QStringLiteral("Well, hopefully you have setup a few items on each of the "
                                  "Personal Settings and People/Category tabs.") +
                       kCrLf + kCrLf +
                       QStringLiteral("Now it is time to create your First Journal Entry...  The "
                                      "[New Entry] button is just waiting for you to click it!") +
                       kCrLf + kCrLf +
                       QStringLiteral("Would you like to Read about How to Use Daybrook Now?"),
                   vbYesNo, QStringLiteral("Ready to create Your First Entry!")) == vbYes)
            SendHelpKey(window());
        // Cleared whichever answer was given, so the question comes once.
        gFirstLogin = false;
    }
}
