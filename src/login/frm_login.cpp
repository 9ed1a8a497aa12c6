/*
 * Builds the login window, fills its user list and prepares the state the other windows share. The
 * constructor only makes and connects the controls; Form_Load then chooses and opens the journal,
 * sets gDatabasePath and gPrivacyRS, and loads the journal window. Form_Activate puts the window
 * back to nobody signed in. Quitting and closing both end the whole program, and lblCopyright
 * doubles as the line for messages.
 */
#include "login/frm_login.h"

#include "controls/accessible_roles.h"
#include "controls/control_events.h"
#include "controls/controls.h"
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/handler_guard.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "controls/status_line.h"
#include "controls/twips.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_location.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/colours.h"
#include "platform/settings.h"
#include "platform/version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Initialised with the program's statics, normally before main, so ProgramVersion must not need a
// QApplication.
const QString kNotice =
    QStringLiteral("Daybrook Version ") + ProgramVersion() +
    QStringLiteral("\nA private journal for everyone who shares this computer.");
} // namespace

frmLogin::frmLogin()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Daybrook Login"));
    SetAccessibleRole(this, QAccessible::Window);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Twips are 1440 to the inch: 4680 by 3000 is 3.25 by about 2.08 inches, or 312 by 200 pixels
    // at 96 dots per inch.
    setFixedSize(TwipsToPixels(4680), TwipsToPixels(3000));
    setFont(DesignFont());
    SetHelpTopic(this, kTopicContents);
    SetBackColor(this, kDefaultBackColor);
    // Must come before the connections below, which use the control pointers it sets.
    CreateControls();
    ConnectHandler(cmdQuit, &QPushButton::clicked, this, &frmLogin::cmdQuit_Click);
    ConnectHandler(ControlEvents::Of(txtPassword), &ControlEvents::KeyUp, this,
                   &frmLogin::txtPassword_KeyUp);
    ConnectHandler(cmdDone, &QPushButton::clicked, this, &frmLogin::cmdDone_Click);
    ConnectHandler(ControlEvents::Of(txtConfirmPassword), &ControlEvents::KeyUp, this,
                   &frmLogin::txtConfirmPassword_KeyUp);
    ConnectHandler(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

// Boxes are left, top, width and height in twips. Two layouts share the window: the hidden name
// box lies over the user list, and the hidden Done and Cancel lie over Quit. Quit spans 1440 to
// 3255, Done 1920 to 3015 and Cancel 3120 to 4215, so whoever shows one set must hide the other.
void frmLogin::CreateControls()
{
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("User"), {240, 120, 975, 255},
                       kCentred);
    // Made before the combo box, which is bound to it by the User column; it has no statement
    // until Form_Load opens it.
    datUser = new DataControl(QStringLiteral("datUser"), this);
    dbcboUser = DBCombo::Make(this, QStringLiteral("dbcboUser"), {1200, 120, 3015, 360}, datUser,
                              QStringLiteral("User"));
    dbcboUser->setToolTip(QStringLiteral(
        "Select Username to Login OR select New User and press [Enter] while in Password box "
        "to create a New User account."));
    txtUsername = MakeTextBox(this, QStringLiteral("txtUsername"), {1440, 120, 2775, 375});
    txtUsername->hide();
    // The one caption beside the list and, for a new user, the name box.
    NameByCaption(Label1, dbcboUser);
    NameControl(txtUsername, QStringLiteral("New User Name"));

    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Password"),
                       {240, 600, 1215, 255}, kCentred);
    txtPassword = MakePasswordBox(this, QStringLiteral("txtPassword"), {1440, 600, 2775, 405});
    txtPassword->setToolTip(QStringLiteral(
        "To Login, type Password and press [Enter].  To create a New User, select New User above "
        "and then press [Enter] in empty Password box."));
    lblConfirmPassword = MakeLabel(this, QStringLiteral("lblConfirmPassword"),
                                   QStringLiteral("Confirm"), {240, 1080, 1215, 255}, kCentred);
    lblConfirmPassword->hide();
    txtConfirmPassword =
        MakePasswordBox(this, QStringLiteral("txtConfirmPassword"), {1440, 1080, 2775, 375});
    NameByCaption(Label2, txtPassword);
    NameByCaption(lblConfirmPassword, txtConfirmPassword);
    txtConfirmPassword->hide();

    Label44 = MakeLabel(this, QStringLiteral("Label44"), QStringLiteral("Press F1 for Help"),
                        {120, 1560, 975, 495}, kCentred);
    cmdQuit = MakeButton(this, QStringLiteral("cmdQuit"), QStringLiteral("&Quit Daybrook"),
                         {1440, 1680, 1815, 375});
    cmdDone = MakeButton(this, QStringLiteral("cmdDone"), QStringLiteral("&Done"),
                         {1920, 1680, 1095, 375});
    cmdDone->hide();
    cmdCancel = MakeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                           {3120, 1680, 1095, 375});
    cmdCancel->hide();
    lblCopyright =
        MakeLabel(this, QStringLiteral("lblCopyright"), kNotice, {360, 2160, 3975, 735}, kCentred);
    MakeStatusLine(lblCopyright);
}

void frmLogin::Form_Load()
{
    // JournalPath only chooses a path and never makes a file, so a new personal journal must
    // already have been copied by ProvideJournal. It throws when the shared journal cannot be
    // read, before any of the shared state here changes.
    gDatabasePath = JournalPath();
    // Brought up to the current schema before the list's data control, the
    // first of the windows to name the file, reads it as it lies.
    const auto journal = OpenJournal(gDatabasePath, DatabasePassword());

    // The local journal pointer holds the readied connection while the control opens the file;
    // OpenJournal's own list keeps only weak pointers and would not keep it alive.
    datUser->Open(FixedStatement(Query::LoginList));
    gPrivacyRS = datUser->Recordset();
    // Runs to the end and back, leaving the first account by name current. A new journal is seeded
    // with the New User row, so there is a row to move to.
    gPrivacyRS->MoveLast();
    gPrivacyRS->MoveFirst();
    dbcboUser->setText(QStringLiteral("Select User"));

    // Each load starts with no failed sign-ins counted and no confirmation under way.
    gLoginFailures = 0;
    gConfirmMode.clear();

    // Loaded only after gDatabasePath and gPrivacyRS are set, so its loading can rely on both.
    LoadForm(kJournalForm);

    // The id belongs to the journal file, so the notice is tracked for each journal: opening a
    // different one can show it again.
    const QString fileId = journal->FileId();
    if (FirstStartNoticeDue(fileId)) {
        ShowStatus(
            lblCopyright,
            QStringLiteral(
                "To Create a New User, select New User, move to the Password box and then press "
                "[Enter]."));
        // Marked after the notice is on the line, so a failure before that leaves it due at the
        // next start.
        MarkFirstStartNoticeShown(fileId);
    }
    // Said once, where it was made, so nobody has to search for their words.
    if (TakeNewJournal(gDatabasePath))
        MsgBox(QStringLiteral("Daybrook has made a new journal for this computer account:") +
                   kCrLf + gDatabasePath + kCrLf + kCrLf +
                   QStringLiteral("The entries written here are kept in that file."),
               vbOKOnly + vbInformation, QStringLiteral("New Journal"));
}

void frmLogin::Form_Activate()
{
    // Waiting events are handled here, so other handlers may run before the lines below reset the
    // state.
    QApplication::processEvents();
    // Zero counts as no colour chosen and leaves the window's present colour, so a stored black,
    // which is 0, has no effect.
    if (gBackColor > 0)
        SetBackColor(this, gBackColor);
    // No account has the number 0, as the seed row takes 1 and the numbers count up from there.
    // Activating this window therefore always means that nobody is signed in.
    gPrivacyID = 0;
    // Carries the minimised state over from the shared variable, so the login window does not
    // spring open when it takes over from a minimised one.
    setWindowState(gMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
}

void frmLogin::cmdQuit_Click() { EndProgram(); }

// The colour stays on the label after the message: a later ShowStatus, as in Form_Load, passes
// none of its own.
void frmLogin::SetMessage(const QString& text, qint64 colour)
{
    ShowStatus(lblCopyright, text);
    SetForeColor(lblCopyright, colour);
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // The journal window is still loaded and hidden: leave nothing running.
    event->accept();
    EndProgram();
}
