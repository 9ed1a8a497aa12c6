/*
 * Declares the window that signs a user in or, in a second panel that shares the password box,
 * creates an account. Enter in txtPassword either signs in or opens that panel; a successful
 * cmdDone_Click, or cmdCancel_Click, closes it. Whether txtUsername is visible tells which of the
 * two is showing.
 */
#pragma once
#include "controls/forms.h"

class DataControl;
class DBCombo;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: pick an account, type the password, press Enter.
class frmLogin : public Form {
    Q_OBJECT
public:
    frmLogin();
    // The colour of the window's notices (not of its refusals).
    static constexpr qint64 kNoticeColour = 0x000012;

    void Form_Load() override;
    void Form_Activate() override;

    QLabel* Label1;
    DBCombo* dbcboUser;
    QLineEdit* txtUsername;
    QLabel* Label2;
    QLineEdit* txtPassword;
    QLabel* lblConfirmPassword;
    QLineEdit* txtConfirmPassword;
    QLabel* Label44;
    QPushButton* cmdQuit;
    QPushButton* cmdDone;
    QPushButton* cmdCancel;
    QLabel* lblCopyright;
    DataControl* datUser;

    void cmdQuit_Click();
    // login/sign_in.cpp
    void txtPassword_KeyUp(int keyCode);
    // login/new_user.cpp
    void cmdDone_Click();
    void txtConfirmPassword_KeyUp(int keyCode);
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void SignIn();
    void OpenNewUserPanel();
    void CloseNewUserPanel();
    // Not a pure test: it points gPrivacyRS at datUser's recordset and reads it again.
    bool NameTaken(const QString& name);
    void RefuseTakenName(const QString& name);
    void SetMessage(const QString& text, qint64 colour);
};
