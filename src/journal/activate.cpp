/*
 * Brings the journal window up to date when it is activated. It first settles what the
 * confirmation window left behind, then refreshes the tabs, and only then reads the user's row for
 * the security warning and the status line. The draft offer and the first-login advice come last,
 * once the entry and the status are in place.
 */
#include "journal/frm_journal.h"

#include "controls/msgbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal_file/statements.h"
#include "lookup/lookup_tab.h"
#include "platform/dates.h"
#include "privacy/row_seals.h"
#include "settings/settings_tab.h"

#include <QLabel>
#include <QTabWidget>

// Each tab takes what it shows of the signed-in user; the tabs come in this
// order so that the shown entry finds the biorhythm's visibility already set.
void frmJournal::Form_Activate()
{
    ResetIdle();
    // Back from the confirmation window without a deletion, the entry shown
    // when it opened is shown again, so the next Delete aims at it.
    const bool showAgain = !gConfirmMode.isEmpty() && !gDeleteConfirmed;
    // Taken before the calls below, which can change the current entry; showAgain likewise has to
    // read gConfirmMode before it is cleared.
    const qint64 shownBefore = gCurrentEntryID;
    gConfirmMode.clear();
    journalTab->CompleteProtectedDeletion();

    if (gBackColor > 0)
        ApplyBackColor(gBackColor);

    settingsTab->ActivateSettingsTab();
    journalTab->ActivateJournalTab();
    lookupTab->ActivateLookupTab();
    if (showAgain && gCurrentEntryID != shownBefore) {
        gCurrentEntryID = shownBefore;
        journalTab->ShowEntry();
    }

    datTemp->Open(FixedStatement(Query::UserRowForNotice, gPrivacyID));
    gPrivacyRS = datTemp->Recordset();
    if (gPrivacyRS->RecordCount() > 0) {
        const QVariant warned = gPrivacyRS->Fields(QStringLiteral("SecurityWarn")).Value();
        // A value here is the date of the failed attempt. It is emptied once the message box has
        // been closed, so each warning is shown once.
        if (warned.isValid()) {
            MsgBox(QStringLiteral("There was a Unsuccessful Attempt") + kCrLf +
                       QStringLiteral("     to Access Your Journal on") + kCrLf +
                       QString(17, u' ') + ShortDate(warned.toDate()),
                   vbOKOnly, QStringLiteral("Security Alert!!!"));
            gPrivacyRS->Edit();
            gPrivacyRS->Fields(QStringLiteral("SecurityWarn")).setValue(QVariant());
            gPrivacyRS->Update();
        }
        // A status that begins with "Deletion" is kept, so the greeting does not wipe out the
        // result of a deletion.
        if (!lblStatus->text().startsWith(QStringLiteral("Deletion"))) {
            const QVariant lastDate = gPrivacyRS->Fields(QStringLiteral("LastDate")).Value();
            SetStatus(lastDate.isValid()
                          ? QStringLiteral("Your Last visit was on ") +
                                ShortDate(lastDate.toDate()) +
                                QStringLiteral(".  Last Entry is Displayed.  Use Lookup "
                                               "to Find Other Entries.")
                          : QStringLiteral("Use Lookup to Find Other Entries."));
        }
        // Added to whichever text now stands, the kept one or the greeting, so this has to follow
        // both.
        if (journalTab->ShowsChangedOutside())
            SetStatus(lblStatus->text() + QStringLiteral("  ") +
                      ChangedOutsideText(QStringLiteral("Entry")));
    }

    journalTab->OfferEntryDraft();

    // Both flags are only read here, so the advice returns on a later activation while they keep
    // these values.
    if (gFirstLogin && !gSettingsTabShown) {
        MsgBox(QStringLiteral(
                   "We suggest that you go to the Personal Settings tab to get things started!"),
               vbOKOnly, QStringLiteral("First Login"));
        sstabMain->setCurrentIndex(TabSettings);
    }
}
