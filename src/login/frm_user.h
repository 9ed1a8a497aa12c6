#pragma once
#include "controls/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The confirmation window: asks for the signed-in user's password before a
// protected entry or the whole account is deleted (gConfirmMode tells which).
// It has no close box; the journal window below it is disabled meanwhile.
class frmUser : public Form {
    Q_OBJECT
public:
    frmUser();

    void Form_Load() override;
    void Form_Activate() override;

    QLabel* lblStatus;
    QLabel* lblpswd;
    QLineEdit* txtPswd;
    QLabel* lblConfirm;
    QLineEdit* txtConfirmPswd;
    QPushButton* cmdDone;
    QPushButton* cmdCancel;

    // Enter in the password box, the one key it acts on.
    void txtPswd_KeyPress();
    // login/delete_account.cpp
    void cmdDone_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // Hands the outcome to the journal window's status line, enables the
    // journal window again, runs its Activate and unloads this window.
    void ReturnToJournal(const QString& outcome);
};
