#include "journal/frm_journal.h"

#include "controls/beep.h"
#include "controls/control_events.h"
#include "store/main_module.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

bool HasRows() { return gLookupRS && gLookupRS->IsOpen() && gLookupRS->RecordCount() > 0; }

} // namespace

void frmJournal::cmdTop_Click()
{
    ResetIdle();
    if (!HasRows())
        return;
    gLookupRS->MoveFirst();
    ShowLookupEntry();
}

void frmJournal::cmdUp_Click()
{
    ResetIdle();
    if (!HasRows())
        return;
    gLookupRS->MovePrevious();
    if (gLookupRS->Bof()) {
        gLookupRS->MoveFirst();
        lblStatus->setText(QStringLiteral("Already at Top."));
        Beep();
        return;
    }
    ShowLookupEntry();
}

void frmJournal::cmdDown_Click()
{
    ResetIdle();
    if (!HasRows())
        return;
    gLookupRS->MoveNext();
    if (gLookupRS->Eof()) {
        gLookupRS->MoveLast();
        lblStatus->setText(QStringLiteral("Already at Bottom."));
        Beep();
        return;
    }
    ShowLookupEntry();
}

void frmJournal::cmdBottom_Click()
{
    ResetIdle();
    if (!HasRows())
        return;
    gLookupRS->MoveLast();
    ShowLookupEntry();
}

// Enter on a line goes to the Journal tab, which shows the line's entry.
void frmJournal::dbgrdLookup_KeyUp(int keyCode)
{
    ResetIdle();
    if (keyCode == kKeyReturn)
        sstabMain->setCurrentIndex(TabJournal);
}

void frmJournal::cmdReset_Click()
{
    ResetIdle();
    optTitleDescr->setChecked(true);
    optTitleDescr_Click();
    txtLookFor->clear();
    if (Search())
        SearchDescStr = QStringLiteral("Show All Entries");
}
