#include "journal/frm_journal.h"

#include "controls/beep.h"
#include "controls/forms.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "entries/journal_tab.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "people/people_tab.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {
const QString kFinishFirst = QStringLiteral("You MUST finish Adding or Editing this Entry.");
const QString kLogoffWarning = QStringLiteral(
    "You will be Logged Off in 1 Minute.  Press any Key or Click to stay Logged On.");
// A minute of ticks before the limit, or the first tick of a shorter one.
constexpr qint64 kWarningTicks = 6;

// Sees every key, click and wheel turn before any widget can take it: a
// person reading the help or moving through fields is at work too.
class ActivityWatch : public QObject {
public:
    ActivityWatch(QObject* parent, std::function<void()> seen)
        : QObject(parent), m_seen(std::move(seen))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // a key a shortcut takes is never pressed
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (watched->isWidgetType())
                m_seen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_seen;
};
} // namespace

void frmJournal::WatchActivity()
{
    auto* watch = new ActivityWatch(this, [this] { ActivitySeen(); });
    qApp->installEventFilter(watch);
    connect(qApp, &QApplication::focusChanged, watch, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            ActivitySeen();
    });
}

// Only the count starts again, as typing does; the next tick shows it.
void frmJournal::ActivitySeen()
{
    gIdleTicks = 0;
    if (lblStatus->text() == kLogoffWarning)
        SetStatus(QString());
}

void frmJournal::ResetIdle()
{
    gIdleTicks = 0;
    setWindowTitle(QStringLiteral("Daybrook"));
    // Restarting the timer gives a full ten seconds before the next tick, instead of the rest of
    // the current interval.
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
    if (gIdleTicks < gLogOffTicks) {
        if (gIdleTicks == std::max<qint64>(1, gLogOffTicks - kWarningTicks))
            SetStatus(kLogoffWarning);
        return;
    }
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
    SetStatus(kFinishFirst);
    Beep();
    return true;
}

// Form_Activate later shows this date as the last visit. Without a row for the user nothing is
// written.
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
    CloseHelp();
    ForgetSignedInKey();
    OpenJournal(gDatabasePath, DatabasePassword())->Checkpoint();
    ShowForm(kLoginForm);
    UnloadForm(kJournalForm);
}

void frmJournal::cmdLogoff_Click()
{
    if (LeavingRefused()) {
        // After a refusal the idle count starts over; otherwise a timed logoff would be tried
        // again at each following tick.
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
    // Qt must not close the window itself. It is either kept open or unloaded by LeaveToLogin, so
    // the close box leads to the login window and does not end the program.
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
