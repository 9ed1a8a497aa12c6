#include "login/frm_user.h"

#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/deletion.h"
#include "journal_file/journal_opening.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"

#include <QLineEdit>

void frmUser::cmdDone_Click()
{
    // Both boxes must hold the same password: one opening of the key checks it.
    if (txtPswd->text() != txtConfirmPswd->text() ||
        !PasswordOpensAccount(*OpenJournal(gDatabasePath, DatabasePassword()), gPrivacyID,
                              txtPswd->text())) {
        ReturnToJournal(QStringLiteral("Deletion of User Cancelled."));
        return;
    }
    MsgBox(QStringLiteral("After the Deletion is Complete, Daybrook will QUIT!") + kCrLf + kCrLf +
               QStringLiteral("Sorry to see You go..."),
           vbOKOnly, QStringLiteral("About to Delete User..."));
    // All or nothing: a fault of the engine ends the program with its message
    // and leaves the account whole.
    DeleteAccount(*OpenJournal(gDatabasePath, DatabasePassword()), gPrivacyID);
    EndProgram();
}

void frmUser::cmdCancel_Click() { ReturnToJournal(QStringLiteral("Deletion of User Cancelled.")); }
