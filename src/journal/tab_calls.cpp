/*
 * Routes what one tab asks for to whoever can answer it, so that no tab needs to know another.
 * Each call is handed on at once and nothing is remembered here, so the widgets and tab pages must
 * exist before the first call.
 */
#include "journal/frm_journal.h"

#include "charts/chart_tab.h"
#include "controls/status_line.h"
#include "controls/widget_colours.h"
#include "entries/journal_tab.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "printing/printing.h"
#include "settings/settings_tab.h"

#include <QLabel>
#include <QTabWidget>

// The calls of the tabs: the frame's own, then those passed on to the tab
// (or to printing) that owns what they ask for.

void frmJournal::SetStatus(const QString& text) { ShowStatus(lblStatus, text); }

// The enum's values are the tab indexes, so TabPeople selects index 3; asking for the tab already
// shown emits no change signal.
void frmJournal::ShowTab(Tab tab) { sstabMain->setCurrentIndex(tab); }

int frmJournal::CurrentTab() const { return sstabMain->currentIndex(); }

void frmJournal::ApplyBackColor(qint64 packed)
{
    SetBackColor(this, packed);
    journalTab->ApplyBackColor(packed);
    lookupTab->ApplyBackColor(packed);
    settingsTab->ApplyBackColor(packed);
    peopleTab->ApplyBackColor(packed);
    chartTab->ApplyBackColor(packed);
}

void frmJournal::ShowLookupEntry() { journalTab->ShowLookupEntry(); }

void frmJournal::ShowBiorhythm(bool shown) { journalTab->ShowBiorhythm(shown); }

std::optional<qint64> frmJournal::LookupRowEntry() { return lookupTab->LookupRowEntry(); }

bool frmJournal::MoveLookupRow(LookupMove move) { return lookupTab->MoveLookupRow(move); }

void frmJournal::RefreshLookupList(bool keepPosition)
{
    lookupTab->RefreshLookupList(keepPosition);
}

void frmJournal::LookupItemAdded(Items items) { lookupTab->LookupItemAdded(items); }

void frmJournal::RefreshPickers()
{
    // Both tabs offer the same people and categories; refreshing just one would leave the other
    // with an outdated list.
    journalTab->RefreshPickers();
    lookupTab->RefreshPickers();
}

// The leading :: reaches the free printing function; without it the name would find this method,
// which takes one argument.
void frmJournal::PrintEntry(const EntryPage& entry) { ::PrintEntry(*this, this, entry); }

void frmJournal::PrintListedEntries(Recordset* list) { ::PrintListedEntries(*this, this, list); }

void frmJournal::PrintLookupReport(Recordset* list, const QString& description)
{
    ::PrintLookupReport(*this, this, list, description);
}
