#include "lookup/lookup_tab.h"

#include "controls/beep.h"
#include "controls/control_events.h"
#include "engine/main_module.h"
#include "engine/recordset.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

bool HasRows() { return gLookupRS && gLookupRS->IsOpen() && gLookupRS->RecordCount() > 0; }

} // namespace

// Top, Up, Down and Bottom on the Journal tab, which then shows the row's
// entry.
bool LookupTab::MoveLookupRow(JournalFrame::LookupMove move)
{
    if (!HasRows())
        return false;
    switch (move) {
    case JournalFrame::LookupMove::First:
        gLookupRS->MoveFirst();
        break;
    case JournalFrame::LookupMove::Previous:
        gLookupRS->MovePrevious();
        // The step has already gone past the first row, so it is taken back before reporting
        // failure.
        if (gLookupRS->Bof()) {
            gLookupRS->MoveFirst();
            m_frame.SetStatus(QStringLiteral("Already at Top."));
            Beep();
            return false;
        }
        break;
    case JournalFrame::LookupMove::Next:
        gLookupRS->MoveNext();
        if (gLookupRS->Eof()) {
            gLookupRS->MoveLast();
            m_frame.SetStatus(QStringLiteral("Already at Bottom."));
            Beep();
            return false;
        }
        break;
    case JournalFrame::LookupMove::Last:
        gLookupRS->MoveLast();
        break;
    }
    return true;
}

// Enter on a line goes to the Journal tab, which shows the line's entry.
void LookupTab::dbgrdLookup_KeyUp(int keyCode)
{
    ResetIdle();
    if (keyCode == kKeyReturn)
        m_frame.ShowTab(JournalFrame::TabJournal);
}

void LookupTab::cmdReset_Click()
{
    ResetIdle();
    optTitleDescr->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. It keeps the search
    // text, which is therefore cleared separately.
    optTitleDescr_Click();
    txtLookFor->clear();
    if (Search())
        SearchDescStr = QStringLiteral("Show All Entries");
}
