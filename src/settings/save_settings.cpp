#include "settings/settings_tab.h"

#include "controls/beep.h"
#include "controls/msgbox.h"
#include "controls/printers.h"
#include "crypto/password.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/colours.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "settings/birth_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Writes columns of the signed-in user's Privacy row. When the row cannot be
// opened or written, the status line says so and the caller changes nothing
// else: the shared variables keep agreeing with the row. What write does
// besides is in the same transaction as the row; kept tells what still
// holds after a fault.
bool WriteUserRow(DataControl* datTemp, JournalFrame& frame, const QString& what,
                  const std::function<void(Recordset&)>& write, const QString& kept = {})
{
    try {
        WriteTransaction transaction(*OpenJournal(gDatabasePath, DatabasePassword()));
        datTemp->Open(FixedStatement(Query::UserRow, gPrivacyID));
        Recordset& row = *datTemp->Recordset();
        row.Edit();
        write(row);
        row.Update();
        transaction.Commit();
        row.Close();
        return true;
    } catch (const EngineError& fault) {
        if (auto rs = datTemp->Recordset())
            rs->Close();
        frame.SetStatus(what + QStringLiteral(" NOT Saved: ") + fault.message() + kept);
        Beep();
        return false;
    }
}

void Set(Recordset& row, const char* column, const QVariant& value)
{
    row.Fields(QString::fromLatin1(column)).setValue(value);
}

} // namespace

void SettingsTab::cmdPasswordUpdate_Click()
{
    ResetIdle();
    // The old password is compared as typed; the new one is stored trimmed.
    if (txtNewPassword->text() != txtConfirmPassword->text() ||
        !PasswordOpensAccount(*OpenJournal(gDatabasePath, DatabasePassword()), gPrivacyID,
                              txtOldPassword->text())) {
        MsgBox(QStringLiteral("Incorrect Old Password OR New Password did not match Confirm "
                              "Password"),
               vbOKOnly, QStringLiteral("Password Change Cancelled!!!"));
        return;
    }
    const QString password = Trim(txtNewPassword->text());
    auto connection = OpenJournal(gDatabasePath, DatabasePassword());
    std::unique_ptr<DataKey> key;
    if (!WriteUserRow(
            datTemp, m_frame, QStringLiteral("Password Change"),
            [&](Recordset& row) {
                Set(row, "Password", QString::fromLatin1(kCheckedByKey));
                key = RekeyAccount(*connection, gPrivacyID, password);
            },
            QStringLiteral("  Your old Password still opens your Journal.")))
        return;
    AdoptAccountKey(*connection, std::move(key));
    m_frame.SetStatus(QStringLiteral(
        "Password Change Accepted.  You will need to use that Password on the Next Login."));
}

// Whatever colour the window shows: the saved one or the one last tried out.
void SettingsTab::cmdSaveColor_Click()
{
    ResetIdle();
    const qint64 colour = PackedFromColor(window()->palette().color(QPalette::Window));
    if (!WriteUserRow(datTemp, m_frame, QStringLiteral("Color Selection"),
                      [&](Recordset& row) { Set(row, "Color", colour); }))
        return;
    gBackColor = colour;
    m_frame.SetStatus(QStringLiteral("Color Selection Saved."));
}

void SettingsTab::cmdSaveBio_Click()
{
    ResetIdle();
    const auto birthDate = ReadDate(Trim(txtBDate->text()));
    if (!birthDate) {
        MsgBox(QStringLiteral("Incorrect Date Format for Birth Date.  ") + BirthDateForm(),
               vbOKOnly, QStringLiteral("Birth Date Error."));
        return;
    }
    // Stored as read: the four-digit year of the box is never read back
    // through the two-digit window.
    txtBDate->setText(BirthDateText(*birthDate));
    const bool display = chkDisplayBio->isChecked();
    if (!WriteUserRow(datTemp, m_frame, QStringLiteral("Bio Settings"), [&](Recordset& row) {
            Set(row, "BDate", *birthDate);
            Set(row, "DisplayBio", display);
        }))
        return;
    gBirthDate = *birthDate;
    gDisplayBio = display;
    // Drawn the next time an entry is shown.
    m_frame.ShowBiorhythm(display);
    m_frame.SetStatus(QStringLiteral("Bio Settings Saved."));
}

void SettingsTab::cmdSaveFont_Click()
{
    ResetIdle();
    const QString name = Trim(cboFontDef->currentText());
    const double size = Val(cboFontSizeDef->currentText());
    const QString colour = Trim(cboFontColorDef->currentText());
    if (!WriteUserRow(datTemp, m_frame, QStringLiteral("Font Settings"), [&](Recordset& row) {
            Set(row, "Font", name);
            Set(row, "Size", size);
            Set(row, "FontColor", colour);
        }))
        return;
    gFontName = name;
    gFontSize = RoundHalfEven(size);
    gFontColor = colour;
    m_frame.SetStatus(QStringLiteral("Font Settings Saved."));
}

void SettingsTab::cmdSaveLogMin_Click()
{
    ResetIdle();
    const double minutes = Val(txtLogMin->text());
    const auto refuse = [](const QString& text) {
        MsgBox(text, vbOKOnly, QStringLiteral("LogOff Minutes Error."));
    };
    if (minutes <= 1) {
        refuse(QStringLiteral("Automatic LogOff Minutes MUST be set Higher than 1 Minute."));
        return;
    }
    if (minutes > 60) {
        refuse(QStringLiteral("Automatic LogOff Minutes MUST be set Less than 61 Minutes."));
        return;
    }
    if (!WriteUserRow(datTemp, m_frame, QStringLiteral("LogOff Minutes"),
                      [&](Recordset& row) { Set(row, "LogOffLimit", minutes * 6); }))
        return;
    gLogOffTicks = RoundHalfEven(minutes * 6);
    m_frame.SetStatus(QStringLiteral("LogOff Minutes Saved."));
}

// A name that is no installed printer's keeps the current printer, whose
// name is then stored.
void SettingsTab::cmdSavePrinter_Click()
{
    ResetIdle();
    const QString printer = Trim(cboPrinter->currentText());
    if (!InstalledPrinters().contains(printer)) {
        m_frame.SetStatus(QStringLiteral("Printer NOT Found: the Printer Selection was NOT "
                                         "Changed."));
        Beep();
        cboPrinter->setEditText(CurrentPrinterName());
        return;
    }
    if (!WriteUserRow(datTemp, m_frame, QStringLiteral("Printer Selection"),
                      [&](Recordset& row) { Set(row, "Printer", printer); }))
        return;
    SetCurrentPrinter(printer);
    cboPrinter->setEditText(printer);
    m_frame.SetStatus(QStringLiteral("Printer Selection Saved."));
}
