#include "controls/forms.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/program_end.h"
#include "controls/sealing_progress.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "platform/version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Daybrook"));
    QApplication::setApplicationVersion(ProgramVersion());
    // Hidden windows stay loaded between sign-ins; only EndProgram ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterForm(kLoginForm, [] { return new frmLogin; });
    RegisterForm(kJournalForm, [] { return new frmJournal; });
    RegisterForm(kUserForm, [] { return new frmUser; });
    InstallHelpKey();
    InstallSealingProgress();
    RunGuarded([] { ShowForm(kLoginForm); });
    if (ProgramEnded())
        return 1;
    return QApplication::exec();
}
