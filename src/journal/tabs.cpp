/*
 * Handles a page change in the journal window: help is pointed at the new page first, then the
 * People page is told it is being left, and last the new page runs its own enter step.
 */
#include "journal/frm_journal.h"

#include "charts/chart_tab.h"
#include "controls/help.h"
#include "entries/journal_tab.h"
#include "people/people_tab.h"
#include "settings/settings_tab.h"

#include <QTabWidget>

namespace {

HelpTopic TabHelpTopic(int tab)
{
    switch (tab) {
    case frmJournal::TabLookup:
        return kTopicLookupTab;
    case frmJournal::TabSettings:
        return kTopicSettingsTab;
    case frmJournal::TabPeople:
        return kTopicPeopleTab;
    case frmJournal::TabChart:
        return kTopicChartTab;
    // The Journal tab lands here, as does any index without a topic of its own.
    default:
        return kTopicJournalTab;
    }
}

} // namespace

// Leaving a tab comes before arriving at the next, so the Journal tab's
// lists already show what was changed on People/Category.
void frmJournal::sstabMain_Click(int previousTab)
{
    ResetIdle();
    const int tab = sstabMain->currentIndex();
    SetHelpTopic(this, TabHelpTopic(tab));

    if (previousTab == TabPeople)
        peopleTab->LeavePeopleTab();

    // TabLookup has no case, because arriving there needs no enter step.
    switch (tab) {
    case TabJournal:
        journalTab->EnterJournalTab(previousTab);
        break;
    case TabSettings:
        settingsTab->EnterSettingsTab();
        break;
    case TabPeople:
        peopleTab->EnterPeopleTab();
        break;
    case TabChart:
        chartTab->EnterChartTab();
        break;
    }
}
