#include "journal/frm_journal.h"

#include "controls/help.h"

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
        LeavePeopleTab();

    switch (tab) {
    case TabJournal:
        EnterJournalTab(previousTab);
        break;
    case TabSettings:
        EnterSettingsTab();
        break;
    case TabPeople:
        EnterPeopleTab();
        break;
    case TabChart:
        EnterChartTab();
        break;
    }
}
