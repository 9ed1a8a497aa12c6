#include "login/frm_login.h"

#include "controls/control_events.h"
#include "controls/dbcombo.h"
#include "controls/msgbox.h"
#include "controls/status_line.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/account_by_name.h"
#include "journal_file/journal_opening.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmLogin::OpenNewUserPanel()
{
    SetMessage(QStringLiteral("Create New User.") + kCrLf +
                   QStringLiteral("Enter First Name for User, and then enter Password TWICE."),
               kNoticeColour);
    gLoginFailures = 0;
    txtUsername->show();
    dbcboUser->hide();
    lblConfirmPassword->show();
    txtConfirmPassword->show();
    cmdDone->show();
    cmdCancel->show();
    cmdQuit->hide();
    txtUsername->setFocus();
}

void frmLogin::CloseNewUserPanel()
{
    txtPassword->clear();
    txtUsername->clear();
    txtConfirmPassword->clear();
    txtUsername->hide();
    dbcboUser->show();
    lblConfirmPassword->hide();
    txtConfirmPassword->hide();
    cmdDone->hide();
    cmdCancel->hide();
    cmdQuit->show();
}

// Sign-in finds the first account of a name, so a second one could never
// sign in. The accounts are read as the file holds them now: another running
// copy may have added one.
bool frmLogin::NameTaken(const QString& name)
{
    gPrivacyRS = datUser->Recordset();
    gPrivacyRS->Requery();
    FindAccount(*gPrivacyRS, name);
    return !gPrivacyRS->NoMatch();
}

void frmLogin::RefuseTakenName(const QString& name)
{
    MsgBox(QStringLiteral("There is already a User named %1.").arg(name) + kCrLf +
               QStringLiteral("Please enter a different First Name."),
           vbOKOnly, QStringLiteral("Name Error"));
}

void frmLogin::cmdDone_Click()
{
    const QString name = Trim(txtUsername->text());
    const QString password = Trim(txtPassword->text());
    const QString confirm = Trim(txtConfirmPassword->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("User box is Blank."), vbOKOnly, QStringLiteral("Enter First Name"));
        return;
    }
    if (name == QStringLiteral("New User")) {
        MsgBox(QStringLiteral("You cannot enter 'New User' as the Username."), vbOKOnly,
               QStringLiteral("Name Error"));
        return;
    }
    if (NameTaken(name)) {
        RefuseTakenName(name);
        return;
    }
    if (password.isEmpty()) {
        MsgBox(QStringLiteral("Password box is Blank."), vbOKOnly,
               QStringLiteral("Enter Password"));
        return;
    }
    if (password != confirm) {
        MsgBox(QStringLiteral("Password and Confirm do NOT Match."), vbOKOnly,
               QStringLiteral("Re-Enter Both Passwords"));
        return;
    }

    bool taken = false;
    {
        // The account and its key are made together, or neither is; the name
        // is looked for again inside the transaction, so no running copy adds
        // it meanwhile (the box waits until the transaction is over).
        auto connection = OpenJournal(gDatabasePath, DatabasePassword());
        WriteTransaction transaction(*connection);
        taken = NameTaken(name);
        if (!taken) {
            gPrivacyRS->AddNew();
            const qint64 account =
                gPrivacyRS->Fields(QStringLiteral("PrivacyID")).Value().toLongLong();
            gPrivacyRS->Fields(QStringLiteral("User")).setValue(name);
            gPrivacyRS->Update();
            MakeAccountKey(*connection, account, password);
            transaction.Commit();
        }
    }
    if (taken) {
        RefuseTakenName(name);
        return;
    }

    // The new row stands at the end of the list until it is read again, so an
    // older account of the same name is still the one found first.
    gPrivacyRS->MoveLast();
    gPrivacyRS->MoveFirst();

    CloseNewUserPanel();
    ShowStatus(lblCopyright, QStringLiteral("New User Created Successfully"));
    // The new account is chosen, so signing in is typing its password.
    dbcboUser->setText(name);
    txtPassword->setFocus();
}

// On the key's release, so that the Enter does not reach the password box,
// which has the focus after a successful Done.
void frmLogin::txtConfirmPassword_KeyUp(int keyCode)
{
    if (keyCode == kKeyReturn)
        cmdDone_Click();
}

void frmLogin::cmdCancel_Click() { CloseNewUserPanel(); }
