/*
 * Copies the program's current settings into the tab's controls, and greets a first-time user who
 * arrives at the tab. ActivateSettingsTab reads globals and writes widgets, so it can run again to
 * refresh them. The font lists must have been filled by FillFontLists before that, or there is
 * nothing to select.
 */
#include "settings/settings_tab.h"

#include "controls/controls.h"
#include "controls/help.h"
#include "controls/msgbox.h"
#include "controls/printers.h"
#include "platform/numbers.h"
#include "platform/version.h"
#include "settings/birth_date.h"
#include "store/main_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A settings list keeps its selection when it has no such item.
void Select(QComboBox* list, int index)
{
    // Passing -1 to setCurrentIndex would clear the selection instead of keeping it.
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

void SettingsTab::ActivateSettingsTab()
{
    // Six ticks make a minute, so 90 ticks show as 15; dividing as double keeps fractions, as 45
    // ticks are 7.5 minutes.
    txtLogMin->setText(NumberText(double(gLogOffTicks) / 6.0));
    lblVersion->setText(QStringLiteral("Daybrook Version ") + ProgramVersion());
    // A long path is shortened in the middle; the tooltip and a screen
    // reader give it whole.
    const QString journal = QStringLiteral("Journal file: ") + gDatabasePath;
    // The text is fitted to the label's width at this moment, so the label must have its final
    // size by now.
    lblJournalPath->setText(lblJournalPath->fontMetrics().elidedText(journal, Qt::ElideMiddle,
                                                                     lblJournalPath->width()));
    lblJournalPath->setToolTip(journal);
    lblJournalPath->setAccessibleName(journal);

    Select(cboFontDef, ListIndexOf(cboFontDef, gFontName));
    Select(cboFontSizeDef, ListIndexOfNumber(cboFontSizeDef, gFontSize));
    Select(cboFontColorDef, ListIndexOf(cboFontColorDef, gFontColor));

    chkDisplayBio->setChecked(gDisplayBio);
    txtBDate->setText(gBirthDate.isValid() ? BirthDateText(gBirthDate) : QString());

    // Emptied first, or a second activation would list the printers twice.
    cboPrinter->clear();
    for (const QString& deviceName : InstalledPrinters())
        cboPrinter->addItem(Trim(deviceName));
    // Comes after the items, since the first item added to an empty list becomes current and would
    // replace this text.
    cboPrinter->setEditText(CurrentPrinterName());
}

void SettingsTab::EnterSettingsTab()
{
    // Shown during a first login, and then once: the flag set at the end stops later arrivals.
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
    gSettingsTabShown = true;
}
