#include "entries/journal_tab.h"

// Top, Up, Down and Bottom stand on the Journal tab: each moves the Lookup
// list's current row and shows its entry here.

void JournalTab::ShowLookupRow(JournalFrame::LookupMove move)
{
    ResetIdle();
    if (m_frame.MoveLookupRow(move))
        ShowLookupEntry();
}

void JournalTab::cmdTop_Click() { ShowLookupRow(JournalFrame::LookupMove::First); }

void JournalTab::cmdUp_Click() { ShowLookupRow(JournalFrame::LookupMove::Previous); }

void JournalTab::cmdDown_Click() { ShowLookupRow(JournalFrame::LookupMove::Next); }

void JournalTab::cmdBottom_Click() { ShowLookupRow(JournalFrame::LookupMove::Last); }
