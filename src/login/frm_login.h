#pragma once
#include <QWidget>

class DataControl;
class DBCombo;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: pick an account, type the password, press Enter.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    frmLogin();

    void Form_Load();
    void Form_Activate();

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
};
