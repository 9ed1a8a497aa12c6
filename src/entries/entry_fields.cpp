#include "entries/journal_tab.h"

#include "controls/control_events.h"
#include "controls/help.h"
#include "controls/mouse_pointer.h"
#include "controls/picturebox.h"
#include "engine/main_module.h"
#include "entries/time_completion.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// In help mode a click on a field ends help mode and opens the help at the
// field's topic: the field has the focus by now. The boxes only restart the
// idle count, the other fields the whole idle prologue.
void OpenFieldHelp(JournalTab* tab, bool wholeIdleReset)
{
    QWidget* window = tab->window();
    if (MousePointer(window) != vbArrowQuestion)
        return;
    if (wholeIdleReset)
        tab->ResetIdle();
    else
        gIdleTicks = 0;
    SetMousePointer(window, vbDefault);
    SendHelpKey(window);
}

} // namespace

void JournalTab::EntryBox_Click() { OpenFieldHelp(this, false); }

void JournalTab::EntryControl_Click() { OpenFieldHelp(this, true); }

void JournalTab::chkEntryLock_Click()
{
    if (MousePointer(window()) == vbArrowQuestion) {
        // The click asked for help, not for the other state.
        const QSignalBlocker quiet(chkEntryLock);
        chkEntryLock->setChecked(!chkEntryLock->isChecked());
    }
    OpenFieldHelp(this, true);
}

void JournalTab::EntryField_KeyUp(int) { gIdleTicks = 0; }

void JournalTab::txtEntryDate_LostFocus()
{
    if (!picBio->isHidden())
        DrawBiorhythm();
    const auto date = ReadDate(txtEntryDate->text());
    lblDay->setText(date ? FormatDateTime(*date, u"ddd") : QString());
}

void JournalTab::txtEntryTime_KeyUp(int keyCode)
{
    gIdleTicks = 0;
    // A shown entry's time is only read.
    if (keyCode == kKeyReturn && !txtEntryTime->isReadOnly() &&
        Trim(txtEntryTime->text()).isEmpty())
        txtEntryTime->setText(FormatDateTime(Now(), u"hhmm"));
}

void JournalTab::txtEntryTime_LostFocus()
{
    const QString completed = CompleteTime(txtEntryTime->text());
    if (!txtEntryTime->isReadOnly() && completed != txtEntryTime->text())
        txtEntryTime->setText(completed);
}
