#include "login/frm_login.h"

#include "controls/control_events.h"
#include "controls/dbcombo.h"
#include "controls/msgbox.h"
#include "platform/numbers.h"
#include "platform/password.h"
#include "store/account_by_name.h"
#include "store/account_keys.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/settings.h"
#include "store/sqlite_db.h"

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
    // Sign-in finds the first account of a name, so a second one could
    // never sign in.
    FindAccount(*datUser->Recordset(), name);
    if (!datUser->Recordset()->NoMatch()) {
        MsgBox(QStringLiteral("There is already a User named %1.").arg(name) + kCrLf +
                   QStringLiteral("Please enter a different First Name."),
               vbOKOnly, QStringLiteral("Name Error"));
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

    gPrivacyRS = datUser->Recordset();
    {
        // The account and its key are made together, or neither is.
        auto connection = Connection::Open(gDatabasePath, DatabasePassword());
        WriteTransaction transaction(*connection);
        gPrivacyRS->AddNew();
        const qint64 account = gPrivacyRS->Fields(QStringLiteral("PrivacyID")).Value().toLongLong();
        gPrivacyRS->Fields(QStringLiteral("User")).setValue(name);
        gPrivacyRS->Fields(QStringLiteral("Password")).setValue(HashPassword(password));
        gPrivacyRS->Update();
        MakeAccountKey(*connection, account, password);
        transaction.Commit();
    }

    // The new row stands at the end of the list until the next load, so an
    // older account of the same name is still the one found first.
    gPrivacyRS->MoveLast();
    gPrivacyRS->MoveFirst();

    CloseNewUserPanel();
    lblCopyright->setText(QStringLiteral("New User Created Successfully"));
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
