#include "login/frm_user.h"

#include "controls/accessible_roles.h"
#include "controls/controls.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/status_line.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "platform/colours.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmUser::frmUser()
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("Deletion Confirmation"));
    SetAccessibleRole(this, QAccessible::Dialog);
    // A title bar without close, minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    // Nothing closes the journal window below it meanwhile, not even its title bar.
    setWindowModality(Qt::WindowModal);
    setFixedSize(TwipsToPixels(4680), TwipsToPixels(2205));
    setFont(DesignFont());
    SetHelpTopic(this, kTopicContents);
    SetBackColor(this, kDefaultBackColor);
    CreateControls();
    ConnectHandler(txtPswd, &QLineEdit::returnPressed, this, &frmUser::txtPswd_KeyPress);
    ConnectHandler(cmdDone, &QPushButton::clicked, this, &frmUser::cmdDone_Click);
    ConnectHandler(cmdCancel, &QPushButton::clicked, this, &frmUser::cmdCancel_Click);
}

void frmUser::CreateControls()
{
    lblStatus =
        MakeLabel(this, QStringLiteral("lblStatus"), QString(), {120, 120, 4455, 495}, kCentred);
    SetForeColor(lblStatus, kPackedRed);
    MakeStatusLine(lblStatus);
    lblpswd = MakeLabel(this, QStringLiteral("lblpswd"), QStringLiteral("Password"),
                        {360, 720, 1095, 255}, kCentred);
    txtPswd = MakePasswordBox(this, QStringLiteral("txtPswd"), {1440, 720, 2775, 375});
    lblConfirm = MakeLabel(this, QStringLiteral("lblConfirm"), QStringLiteral("Confirm"),
                           {360, 1200, 1095, 255}, kCentred);
    txtConfirmPswd =
        MakePasswordBox(this, QStringLiteral("txtConfirmPswd"), {1440, 1200, 2775, 375});
    NameByCaption(lblpswd, txtPswd);
    NameByCaption(lblConfirm, txtConfirmPswd);
    cmdDone = MakeButton(this, QStringLiteral("cmdDone"), QStringLiteral("&Done"),
                         {1560, 1680, 1095, 375});
    cmdDone->hide();
    cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                           {2880, 1680, 1095, 375});
    cmdCancel->hide();
}

// The journal window that opens it makes it a window of its own, which keeps
// it above that window.
void frmUser::Form_Load() {}

void frmUser::Form_Activate()
{
    if (gBackColor > 0)
        SetBackColor(this, gBackColor);
    const bool account = gConfirmMode == kConfirmAccountDeletion;
    if (gConfirmMode == kConfirmProtectedEntry)
        lblStatus->setText(
            QStringLiteral("Enter Password to Confirm Deletion of Protected Entry!"));
    else if (account)
        lblStatus->setText(QStringLiteral("Enter Password TWICE to Confirm User Deletion!"));
    // A reader says what the window asks for along with its title.
    setAccessibleDescription(lblStatus->text());
    lblpswd->show();
    txtPswd->show();
    lblConfirm->setVisible(account);
    txtConfirmPswd->setVisible(account);
    cmdDone->setVisible(account);
    cmdCancel->setVisible(account);
    activateWindow();
    txtPswd->setFocus();
}

void frmUser::txtPswd_KeyPress()
{
    if (gConfirmMode != kConfirmProtectedEntry)
        return;
    // Any password that does not match cancels: Enter is the only way out.
    gDeleteConfirmed = PasswordOpensAccount(*OpenJournal(gDatabasePath, DatabasePassword()),
                                            gPrivacyID, txtPswd->text());
    ReturnToJournal(gDeleteConfirmed ? QStringLiteral("Deletion Completed.")
                                     : QStringLiteral("Deletion Cancelled."));
}

void frmUser::ReturnToJournal(const QString& outcome)
{
    hide();
    SetStatusLine(kJournalForm, outcome);
    Form* journal = LoadedForm(kJournalForm);
    journal->setEnabled(true);
    journal->activateWindow();
    // The journal becomes the active window again, with or without a
    // deletion; its Activate completes a confirmed entry deletion.
    ShowForm(kJournalForm);
    UnloadForm(kUserForm);
}

// Neither the title bar nor the window manager closes it; Esc does nothing
// in a window that is no dialog.
void frmUser::closeEvent(QCloseEvent* event) { event->ignore(); }
