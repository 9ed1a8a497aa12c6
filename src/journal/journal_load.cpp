/*
 * Readies the journal window when it loads: both font toolbars get the same choices, the shared
 * flags go back to false, and the idle timer starts.
 */
#include "journal/frm_journal.h"

#include "controls/font_families.h"
#include "controls/widget_colours.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "settings/settings_tab.h"

#include <QTimer>

void frmJournal::Form_Load()
{
    // The toolbar's lists and the font defaults offer the same items.
    const QStringList fonts = FontFamilies();
    QStringList sizes;
    // Even sizes from 8 to 20, both ends included: seven items.
    for (int size = 8; size <= 20; size += 2)
        sizes << QString::number(size);
    const QStringList colours = {QStringLiteral("Black"), QStringLiteral("Blue"),
                                 QStringLiteral("Red"), QStringLiteral("Green"),
                                 QStringLiteral("Yellow")};
    journalTab->FillFontLists(fonts, sizes, colours);
    settingsTab->FillFontLists(fonts, sizes, colours);

    gDeleteConfirmed = false;
    if (gBackColor > 0) // 0 before anyone has signed in
        SetBackColor(this, gBackColor);
    // Left true, this would make EntryInProgress() answer true and so refuse logging off and
    // quitting.
    gEntryBusy = false;
    gLookupEntryPending = false;
    tmrLogOff->start();
}
