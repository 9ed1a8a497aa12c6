/*
 * Handles Enter in the login window's password box and, once the password opens the chosen
 * account, carries that account's settings into the program's globals. txtPassword_KeyUp deals
 * with the new-user choice first, then looks the name up in gPrivacyRS; SignIn relies on that
 * lookup having left the account's row current. gLoginFailures counts wrong passwords from one key
 * press to the next, until a sign-in or the new-user choice sets it back to 0.
 */
#include "login/frm_login.h"

#include "controls/control_events.h"
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/msgbox.h"
#include "controls/printers.h"
#include "controls/program_end.h"
#include "controls/status_line.h"
#include "controls/widget_colours.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/account_by_name.h"
#include "journal_file/journal_opening.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/personal_words.h"
#include "privacy/row_seals.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString kNewUser = QStringLiteral("New User");

// A settings number as the row holds it, rounded, or the default for Null.
qint64 RoundedOr(const QVariant& value, qint64 fallback)
{
    // A tie goes to the even neighbour: 10.5 gives 10 and 11.5 gives 12.
    return value.isValid() ? RoundHalfEven(Val(value.toString())) : fallback;
}

QString TextOr(const QVariant& value, const QString& fallback)
{
    return value.isValid() ? value.toString() : fallback;
}
} // namespace

void frmLogin::txtPassword_KeyUp(int keyCode)
{
    // A visible txtUsername means the new-user panel is open; Enter must not sign in then with the
    // name left in the hidden combo.
    if (keyCode != kKeyReturn || txtUsername->isVisible())
        return;
    const QString name = dbcboUser->Text();
    const QString typed = txtPassword->text();

    // Blanks alone count as an empty box. Whatever else was typed falls through to the next test,
    // which asks for the box to be emptied.
    if (name == kNewUser && Trim(typed).isEmpty()) {
        OpenNewUserPanel();
        return;
    }
    if (name == kNewUser) {
        SetMessage(
            QStringLiteral("To Create a New User please Empty Password box and press [Enter]."),
            kNoticeColour);
        gLoginFailures = 0;
        return;
    }
    // The accounts as the file holds them now: another running copy may have
    // added, deleted or changed one since the list was read.
    gPrivacyRS->Requery();
    FindAccount(*gPrivacyRS, name);
    // A name without an account is not counted as a failed attempt, and only the placeholder text
    // gets an answer.
    if (gPrivacyRS->NoMatch()) {
        if (name == QStringLiteral("Select User"))
            ShowStatus(lblCopyright, QStringLiteral("Please Select User."));
        return;
    }
    const qint64 account = gPrivacyRS->Fields(QStringLiteral("PrivacyID")).Value().toLongLong();
    WhenRowsChecked([](const RowsChangedOutside& found) {
        if (const QString told = RowsChangedOutsideMessage(found); !told.isEmpty())
            MsgBox(told, vbOKOnly | vbExclamation, QStringLiteral("Changed Outside Daybrook"));
    });
    try {
        if (UnlockAccount(*OpenJournal(gDatabasePath, DatabasePassword()), account, typed)) {
            LoadPersonalWords(account);
            // SignIn may unload this window, so nothing of it is used after the call.
            SignIn();
            return;
        }
    } catch (const AccountRefused& refused) {
        // No wrong password: the account itself cannot be opened.
        SetMessage(QStringLiteral("Sign-in Refused."), kPackedRed);
        MsgBox(refused.message(), vbOKOnly, QStringLiteral("Sign-in Refused"));
        return;
    }
    SetMessage(QStringLiteral("Invalid Password"), kPackedRed);
    gLoginFailures += 1;
    // The first two wrong passwords make the count 1 and 2 and leave the window open; the third
    // makes it 3 and goes on to quit.
    if (gLoginFailures < 3)
        return;
    MsgBox(QStringLiteral("You have Failed to Login THREE Times...") + kCrLf + kCrLf +
               QStringLiteral("Quiting Daybrook!!"),
           vbOKOnly, QStringLiteral("THREE Invalid Password Attempts"));
    // The warning date goes to the account that was named, and only if its row is found again.
    FindAccount(*gPrivacyRS, name);
    if (gPrivacyRS->RecordCount() > 0 && !gPrivacyRS->NoMatch()) {
        gPrivacyRS->Edit();
        gPrivacyRS->Fields(QStringLiteral("SecurityWarn")).setValue(Today());
        gPrivacyRS->Update();
    }
    EndProgram();
}

// Expects gPrivacyRS to stand on the row of the account just unlocked, and takes the settings from
// it before the journal window is shown.
void frmLogin::SignIn()
{
    SetMessage(QStringLiteral("Please wait while Journal is Loaded..."), kNoticeColour);
    gLoginFailures = 0;

    Recordset& row = *gPrivacyRS;
    const auto field = [&row](const char* name) {
        return row.Fields(QString::fromLatin1(name)).Value();
    };
    gPrivacyID = field("PrivacyID").toLongLong();

    gBackColor = RoundedOr(field("Color"), kDefaultBackColor);
    SetBackColor(this, gBackColor);
    gLogOffTicks = RoundedOr(field("LogOffLimit"), 42);
    // Without a birth date DisplayBio is not even read, so the display stays off whatever the row
    // says.
    if (!field("BDate").isValid()) {
        gBirthDate = QDate(); // no birth date: every real one is kept
        gDisplayBio = false;
    } else {
        gBirthDate = field("BDate").toDate();
        gDisplayBio = field("DisplayBio").toBool();
    }

    // A printer that is no longer installed leaves the current one.
    if (const QVariant printer = field("Printer"); printer.isValid())
        SetCurrentPrinter(printer.toString());

    gFontName = TextOr(field("Font"), QStringLiteral("Arial"));
    gFontSize = RoundedOr(field("Size"), 10);
    gFontColor = TextOr(field("FontColor"), QStringLiteral("Black"));

    gFirstLogin = !field("LastDate").isValid();
    gSettingsTabShown = false;
    gPeopleTabShown = false;

    // The password is not left in the box while the journal loads.
    txtPassword->clear();

    ShowForm(kJournalForm);
    // The program can end while the journal window is being shown; the login window is then left
    // as it is.
    if (ProgramEnded())
        return;
    UnloadForm(kLoginForm);
}
