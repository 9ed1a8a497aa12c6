#include "entries/journal_tab.h"

#include "controls/beep.h"
#include "controls/forms.h"
#include "controls/msgbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/deletion.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QLineEdit>

void JournalTab::cmdDelete_Click()
{
    ResetIdle();
    // The button is disabled while adding or editing; a click that reached
    // it before must not delete the entry being changed.
    if (m_entryState != EntryState::Viewing)
        return;
    if (Trim(txtEntryDate->text()).isEmpty()) {
        m_frame.SetStatus(QStringLiteral("Nothing to Delete."));
        Beep();
        return;
    }
    if (chkEntryLock->isChecked()) {
        // Deleted when this window becomes active again, if the password was right.
        m_frame.OpenConfirmation(kConfirmProtectedEntry);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to DELETE this Journal Entry?"),
               vbYesNo | vbDefaultButton1, QStringLiteral("Deletion Confirmation")) == vbNo) {
        m_frame.SetStatus(QStringLiteral("Deletion of Journal Entry Cancelled."));
        return;
    }
    DeleteCurrentEntry();
}

void JournalTab::CompleteProtectedDeletion()
{
    if (!gDeleteConfirmed)
        return;
    DeleteCurrentEntry();
    gDeleteConfirmed = false;
}

// The status line keeps what it said before.
void JournalTab::DeleteCurrentEntry()
{
    DeleteEntry(*OpenJournal(gDatabasePath, DatabasePassword()), gCurrentEntryID);
    m_frame.RefreshLookupList(false);
    ShowLookupEntry();
}
