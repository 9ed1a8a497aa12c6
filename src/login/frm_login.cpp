#include "login/frm_login.h"

#include "journal/forms.h"
#include "platform/colours.h"
#include "platform/dbcombo.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/settings.h"
#include "store/sqlite_db.h"
#include "store/statements.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNotice = QStringLiteral(
    "Daybrook Version 1.0\nA private journal for everyone who shares this computer.");

QLabel* CentredLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QLineEdit* TextBox(QWidget* parent, const QString& name, bool password)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (password)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmLogin::frmLogin()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Daybrook Login"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(4680), TwipsToPixels(3000));
    setFont(DesignFont());
    setAutoFillBackground(true);
    setProperty("helpContextId", 1000);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromPacked(kDefaultBackColor));
    setPalette(palette);
    CreateControls();
    ConnectHandler(cmdQuit, &QPushButton::clicked, this, &frmLogin::cmdQuit_Click);
}

void frmLogin::CreateControls()
{
    Label1 = CentredLabel(this, QStringLiteral("Label1"), QStringLiteral("User"));
    PlaceTwips(Label1, 240, 120, 975, 255);
    dbcboUser = new DBCombo(QStringLiteral("dbcboUser"), this);
    PlaceTwips(dbcboUser, 1200, 120, 3015, 360);
    dbcboUser->setToolTip(QStringLiteral(
        "Select Username to Login OR select New User and press [Enter] while in Password box "
        "to create a New User account."));
    dbcboUser->setListField(QStringLiteral("User"));
    txtUsername = TextBox(this, QStringLiteral("txtUsername"), false);
    PlaceTwips(txtUsername, 1440, 120, 2775, 375);
    txtUsername->hide();

    Label2 = CentredLabel(this, QStringLiteral("Label2"), QStringLiteral("Password"));
    PlaceTwips(Label2, 240, 600, 1215, 255);
    txtPassword = TextBox(this, QStringLiteral("txtPassword"), true);
    PlaceTwips(txtPassword, 1440, 600, 2775, 405);
    txtPassword->setToolTip(QStringLiteral(
        "To Login, type Password and press [Enter].  To create a New User, select New User above "
        "and then press [Enter] in empty Password box."));
    lblConfirmPassword = CentredLabel(this, QStringLiteral("lblConfirmPassword"), QStringLiteral("Confirm"));
    PlaceTwips(lblConfirmPassword, 240, 1080, 1215, 255);
    lblConfirmPassword->hide();
    txtConfirmPassword = TextBox(this, QStringLiteral("txtConfirmPassword"), true);
    PlaceTwips(txtConfirmPassword, 1440, 1080, 2775, 375);
    txtConfirmPassword->hide();

    Label44 = CentredLabel(this, QStringLiteral("Label44"), QStringLiteral("Press F1 for Help"));
    PlaceTwips(Label44, 120, 1560, 975, 495);
    Label44->setWordWrap(true);
    cmdQuit = Button(this, QStringLiteral("cmdQuit"), QStringLiteral("&Quit Daybrook"));
    PlaceTwips(cmdQuit, 1440, 1680, 1815, 375);
    cmdDone = Button(this, QStringLiteral("cmdDone"), QStringLiteral("&Done"));
    PlaceTwips(cmdDone, 1920, 1680, 1095, 375);
    cmdDone->hide();
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    PlaceTwips(cmdCancel, 3120, 1680, 1095, 375);
    cmdCancel->hide();

    lblCopyright = CentredLabel(this, QStringLiteral("lblCopyright"), kNotice);
    PlaceTwips(lblCopyright, 360, 2160, 3975, 735);
    lblCopyright->setWordWrap(true);

    datUser = new DataControl(QStringLiteral("datUser"), this);
    dbcboUser->setRowSource(datUser);
}

void frmLogin::Form_Load()
{
    gDatabasePath = ProgramFolder() + QStringLiteral("/Daybrook.mdb");

    datUser->Open(FixedStatement(1));
    gPrivacyRS = datUser->Recordset();
    gPrivacyRS->MoveLast();
    gPrivacyRS->MoveFirst();
    dbcboUser->setText(QStringLiteral("Select User"));

    gLoginFailures = 0;
    gConfirmMode.clear();

    LoadJournalWindow();

    const QString fileId = Connection::Open(gDatabasePath, DatabasePassword())->FileId();
    if (FirstStartNoticeDue(fileId)) {
        lblCopyright->setText(QStringLiteral(
            "To Create a New User, select New User, move to the Password box and then press "
            "[Enter]."));
        MarkFirstStartNoticeShown(fileId);
    }
}

void frmLogin::Form_Activate()
{
    QApplication::processEvents();
    if (gBackColor > 0) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ColorFromPacked(gBackColor));
        setPalette(palette);
    }
    gPrivacyID = 0;
    setWindowState(gMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
}

void frmLogin::cmdQuit_Click() { EndProgram(); }

void frmLogin::closeEvent(QCloseEvent* event)
{
    // The journal window is still loaded and hidden: leave nothing running.
    event->accept();
    EndProgram();
}
