/*
 * Starts the desktop program and hands over to the Qt event loop. Memory privacy and the command
 * line come before the application object, so a run that ends at the command line builds no
 * windows. Form factories, the help key and the sealing progress are set up before the journal is
 * provided and the login form shown.
 */
#include "controls/forms.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/program_end.h"
#include "controls/sealing_progress.h"
#include "crypto/memory_privacy.h"
#include "journal/frm_journal.h"
#include "journal_file/command_line.h"
#include "journal_file/journal_location.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "platform/version.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

namespace {

// The drawing of the desktop's menu entry, in every size the program holds.
QIcon WindowIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    KeepMemoryPrivate();
    CommandLine commandLine(
        QStringLiteral("Daybrook, a private journal for everyone who shares this computer."), {});
    // A value here is the exit status of a run that is already over; an empty result means carry
    // on.
    if (const auto status = commandLine.Read(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Daybrook"));
    QApplication::setApplicationVersion(ProgramVersion());
    QApplication::setDesktopFileName(QStringLiteral("org.daybrook.Daybrook"));
    QApplication::setWindowIcon(WindowIcon());
    // Hidden windows stay loaded between sign-ins; only EndProgram ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    EndProgramOnRequest();
    RegisterForm(kLoginForm, [] { return new frmLogin; });
    RegisterForm(kJournalForm, [] { return new frmJournal; });
    RegisterForm(kUserForm, [] { return new frmUser; });
    InstallHelpKey();
    InstallSealingProgress();
    RunGuarded([] {
        ProvideJournal(ThisRunsJournalPlaces());
        ShowForm(kLoginForm);
    });
    // The end may come during the steps above, before the event loop runs; starting the loop then
    // would leave the process waiting.
    if (ProgramEnded())
        return 1;
    return QApplication::exec();
}
