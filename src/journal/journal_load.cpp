#include "journal/frm_journal.h"

#include "controls/font_families.h"
#include "controls/widget_colours.h"
#include "store/main_module.h"

#include <QComboBox>
#include <QTimer>

void frmJournal::Form_Load()
{
    const QStringList fonts = FontFamilies();
    cboFonts->addItems(fonts);
    cboFontDef->addItems(fonts);

    for (int size = 8; size <= 20; size += 2) {
        cboFontSize->addItem(QString::number(size));
        cboFontSizeDef->addItem(QString::number(size));
    }

    const QStringList colours = {QStringLiteral("Black"), QStringLiteral("Blue"),
                                 QStringLiteral("Red"), QStringLiteral("Green"),
                                 QStringLiteral("Yellow")};
    cboFontColor->addItems(colours);
    cboFontColorDef->addItems(colours);

    gDeleteConfirmed = false;
    if (gBackColor > 0) // 0 before anyone has signed in
        SetBackColor(this, gBackColor);
    gEntryBusy = false;
    gLookupEntryPending = false;
    tmrLogOff->start();
}
