#include "entries/journal_tab.h"

// Top, Up, Down and Bottom stand on the Journal tab: each moves the Lookup
// list's current row and shows its entry here.

void JournalTab::cmdTop_Click()
{
    ResetIdle();
    if (m_frame.MoveLookupRow(JournalFrame::LookupMove::First))
        ShowLookupEntry();
}

void JournalTab::cmdUp_Click()
{
    ResetIdle();
    if (m_frame.MoveLookupRow(JournalFrame::LookupMove::Previous))
        ShowLookupEntry();
}

void JournalTab::cmdDown_Click()
{
    ResetIdle();
    if (m_frame.MoveLookupRow(JournalFrame::LookupMove::Next))
        ShowLookupEntry();
}

void JournalTab::cmdBottom_Click()
{
    ResetIdle();
    if (m_frame.MoveLookupRow(JournalFrame::LookupMove::Last))
        ShowLookupEntry();
}
