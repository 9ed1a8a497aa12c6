#include "journal/frm_journal.h"

#include "controls/controls.h"
#include "controls/msgbox.h"
#include "controls/picturebox.h"
#include "controls/printers.h"
#include "controls/widget_colours.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/statements.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// A settings list keeps its selection when it has no such item.
void Select(QComboBox* list, int index)
{
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

void frmJournal::Form_Activate()
{
    ResetIdle();

    if (gBackColor > 0)
        for (QWidget* w : QList<QWidget*>{this, fraPersonCat, fraSettings, fraLookup, fraChart,
                                          fraSearch, fraRatings, fraEntry})
            SetBackColor(w, gBackColor);

    txtLogMin->setText(NumberText(double(gLogOffTicks) / 6.0));
    lblVersion->setText(QStringLiteral("Daybrook Version %1.%2")
                            .arg(DAYBROOK_VERSION_MAJOR)
                            .arg(DAYBROOK_VERSION_MINOR));

    datPerson->Open(FixedStatement(4, gPrivacyID));
    datPersonLook->Open(FixedStatement(8, gPrivacyID));
    datCat->Open(FixedStatement(6, gPrivacyID));
    datCatLook->Open(FixedStatement(10, gPrivacyID));

    PickFormatItem(cboFonts, ListIndexOf(cboFonts, gFontName));
    Select(cboFontDef, ListIndexOf(cboFontDef, gFontName));
    PickFormatItem(cboFontSize, ListIndexOfNumber(cboFontSize, gFontSize));
    Select(cboFontSizeDef, ListIndexOfNumber(cboFontSizeDef, gFontSize));
    PickFormatItem(cboFontColor, ListIndexOf(cboFontColor, gFontColor));
    Select(cboFontColorDef, ListIndexOf(cboFontColorDef, gFontColor));

    datLookup->Open(LastEntryStatement(gPrivacyID, Today()));
    gLookupRS = datLookup->Recordset();
    datLookup->setCaption(QString::number(gLookupRS->RecordCount()) + QStringLiteral(" Matches"));
    if (gLookupRS->RecordCount() == 0) {
        ClearEntry();
    } else {
        gLookupRS->MoveLast();
        gLookupRS->MoveFirst();
        gCurrentEntryID = gLookupRS->Fields(QStringLiteral("EntryID")).Value().toLongLong();
        ShowEntry();
    }
    ApplyLookupGridLayout();

    SearchDescStr = QStringLiteral("Last Entry");

    chkDisplayBio->setChecked(gDisplayBio);
    picBio->setVisible(gDisplayBio);
    lblBio->setVisible(gDisplayBio);
    txtBDate->setText(gBirthDate == QDate(1800, 1, 1) ? QString()
                                                      : FormatDateTime(gBirthDate, u"mm/dd/yy"));

    datTemp->Open(FixedStatement(3, gPrivacyID));
    gPrivacyRS = datTemp->Recordset();
    if (gPrivacyRS->RecordCount() > 0) {
        const QVariant warned = gPrivacyRS->Fields(QStringLiteral("SecurityWarn")).Value();
        if (warned.isValid()) {
            MsgBox(QStringLiteral("There was a Unsuccessful Attempt") + kCrLf +
                       QStringLiteral("     to Access Your Journal on") + kCrLf +
                       QString(17, u' ') + ShortDate(warned.toDate()),
                   vbOKOnly, QStringLiteral("Security Alert!!!"));
            gPrivacyRS->Edit();
            gPrivacyRS->Fields(QStringLiteral("SecurityWarn")).setValue(QVariant());
            gPrivacyRS->Update();
        }
        if (!lblStatus->text().startsWith(QStringLiteral("Deletion"))) {
            const QVariant lastDate = gPrivacyRS->Fields(QStringLiteral("LastDate")).Value();
            lblStatus->setText(lastDate.isValid()
                                   ? QStringLiteral("Your Last visit was on ") +
                                         ShortDate(lastDate.toDate()) +
                                         QStringLiteral(".  Last Entry is Displayed.  Use Lookup "
                                                        "to Find Other Entries.")
                                   : QStringLiteral("Use Lookup to Find Other Entries."));
        }
    }

    cboPrinter->clear();
    for (const QString& deviceName : InstalledPrinters())
        cboPrinter->addItem(Trim(deviceName));
    cboPrinter->setEditText(CurrentPrinterName());

    if (gFirstLogin && !gSettingsTabShown) {
        MsgBox(QStringLiteral(
                   "We suggest that you go to the Personal Settings tab to get things started!"),
               vbOKOnly, QStringLiteral("First Login"));
        sstabMain->setCurrentIndex(2);
    }
}
