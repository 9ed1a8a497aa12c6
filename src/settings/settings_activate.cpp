/*
 * Fills the settings controls from the shared variables and greets a new user once.
 * ActivateSettingsTab copies the values in use into the controls, so a change typed but not saved
 * is lost when it runs; the password boxes are left as they are. EnterSettingsTab shows its
 * introduction during a first login and sets a shared flag so that it is not repeated.
 */
#include "settings/settings_tab.h"

#include "controls/controls.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "controls/printers.h"
#include "engine/main_module.h"
#include "platform/numbers.h"
#include "platform/version.h"
#include "settings/birth_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A saved value shows as its item, or, when no item equals it, as it was
// saved: the lists are editable, and Save Font stores what they show.
void Show(QComboBox* list, int index, const QString& saved)
{
    // Index -1 clears the selection and the text of an editable list, so the saved text has to go
    // in afterwards.
    list->setCurrentIndex(index);
    if (index < 0)
        list->setEditText(saved);
}

} // namespace

void SettingsTab::ActivateSettingsTab()
{
    // Six ticks make a minute, as cmdSaveLogMin_Click stores them: 90 ticks show as 15. Dividing
    // as double keeps the fraction, so 15 ticks are 2.5 minutes and not 2.
    txtLogMin->setText(NumberText(double(gLogOffTicks) / 6.0));
    lblVersion->setText(QStringLiteral("Daybrook Version ") + ProgramVersion());
    // A long path is shortened in the middle; the tooltip and a screen
    // reader give it whole.
    const QString journal = QStringLiteral("Journal file: ") + gDatabasePath;
    lblJournalPath->setText(lblJournalPath->fontMetrics().elidedText(journal, Qt::ElideMiddle,
                                                                     lblJournalPath->width()));
    lblJournalPath->setToolTip(journal);
    lblJournalPath->setAccessibleName(journal);

    Show(cboFontDef, ListIndexOf(cboFontDef, gFontName), gFontName);
    Show(cboFontSizeDef, ListIndexOfNumber(cboFontSizeDef, gFontSize), QString::number(gFontSize));
    Show(cboFontColorDef, ListIndexOf(cboFontColorDef, gFontColor), gFontColor);

    chkDisplayBio->setChecked(gDisplayBio);
    txtBDate->setText(gBirthDate.isValid() ? BirthDateText(gBirthDate) : QString());

    // Emptied first, since each activation adds the installed printers again.
    cboPrinter->clear();
    for (const QString& deviceName : InstalledPrinters())
        cboPrinter->addItem(Trim(deviceName));
    // Set last: the first item added to an empty list becomes the current one and would otherwise
    // show as the chosen printer.
    cboPrinter->setEditText(CurrentPrinterName());
}

void SettingsTab::EnterSettingsTab()
{
    if (!gFirstLogin || gSettingsTabShown)
        return;
    if (MsgBox(
            QStringLiteral("Here you should select your Background Color Preference, enter "
                           "your Birthdate, your Font Defaults, and your Preferred Printer.") +
                kCrLf + kCrLf +
                QStringLiteral("After each selection, do not forget to click on the respective "
                               "[Save] button.") +
                kCrLf + kCrLf +
                QStringLiteral("If you like what we have setup for you, just click on each of "
                               "the [Save] buttons to make it official!") +
                kCrLf + kCrLf +
                QStringLiteral("Then, when you are done here... go to the People/Categories tab.") +
                kCrLf + kCrLf +
                QStringLiteral(
                    "Would you like to see Help Instructions for Personal Settings NOW?"),
            vbYesNo, QStringLiteral("First Time on the Personal Settings Tab")) == vbYes)
        SendHelpKey(window());
    // Set after either answer, so a No ends the introduction too.
    gSettingsTabShown = true;
}
