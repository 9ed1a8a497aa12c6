#include "journal/frm_journal.h"

#include "controls/beep.h"
#include "controls/forms.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "entries/journal_tab.h"
#include "people/people_tab.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "store/account_keys.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/settings.h"
#include "store/sqlite_db.h"
#include "store/statements.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kFinishFirst = QStringLiteral("You MUST finish Adding or Editing this Entry.");
}

void frmJournal::ResetIdle()
{
    gIdleTicks = 0;
    setWindowTitle(QStringLiteral("Daybrook"));
    tmrLogOff->stop();
    tmrLogOff->start();
}

void frmJournal::tmrLogOff_Timer()
{
    // The idle time counts only while this window is the program's active
    // one: not while the confirmation window or a message box is open.
    if (isHidden() || !isEnabled() || MsgBoxOpen())
        return;
    gIdleTicks += 1;
    const qint64 minutes = (10 * gIdleTicks) / 60;
    const qint64 seconds = 10 * gIdleTicks - 60 * minutes;
    setWindowTitle(QStringLiteral("Daybrook") + QString(50, u' ') + QStringLiteral("Idle: ") +
                   QString::number(minutes) + u':' + ZeroPad(seconds, 2));
    if (gIdleTicks < gLogOffTicks)
        return;
    // Words being written are no reason to leave the journal open on a shared
    // computer: they wait as a draft, which the next sign-in offers back.
    // A grid row that cannot be written keeps everything as it is.
    if (EntryInProgress() && peopleTab->WritePendingItems())
        journalTab->PutEntryAside();
    cmdLogoff_Click();
}

bool frmJournal::EntryInProgress() const
{
    return gEntryBusy || journalTab->entryState() != JournalTab::EntryState::Viewing;
}

// A person or category row being typed is written before any leaving; one
// kept back (the status line says why) keeps the window open.
bool frmJournal::LeavingRefused()
{
    return RefusedWhileWriting() || !peopleTab->WritePendingItems();
}

bool frmJournal::RefusedWhileWriting()
{
    if (!EntryInProgress())
        return false;
    lblStatus->setText(kFinishFirst);
    Beep();
    return true;
}

void frmJournal::StampLastDate()
{
    datTemp->Open(FixedStatement(Query::UserRow, gPrivacyID));
    gPrivacyRS = datTemp->Recordset();
    if (gPrivacyRS->RecordCount() > 0) {
        gPrivacyRS->Edit();
        gPrivacyRS->Fields(QStringLiteral("LastDate")).setValue(Today());
        gPrivacyRS->Update();
    }
}

void frmJournal::LeaveToLogin()
{
    hide();
    ForgetSignedInKey();
    Connection::Open(gDatabasePath, DatabasePassword())->Checkpoint();
    ShowForm(kLoginForm);
    UnloadForm(kJournalForm);
}

void frmJournal::cmdLogoff_Click()
{
    if (LeavingRefused()) {
        ResetIdle();
        return;
    }
    StampLastDate();
    ResetIdle();
    LeaveToLogin();
}

void frmJournal::cmdQuit_Click()
{
    if (LeavingRefused())
        return;
    StampLastDate();
    EndProgram();
}

void frmJournal::closeEvent(QCloseEvent* event)
{
    event->ignore();
    RunGuarded([this] {
        if (LeavingRefused())
            return;
        LeaveToLogin();
    });
}

void frmJournal::cmdHelp_Click()
{
    ResetIdle();
    SendHelpKey(this);
}
