#include "journal/frm_journal.h"

#include "controls/controls.h"
#include "controls/handler_guard.h"
#include "controls/twips.h"
#include "controls/wrapping_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmJournal::CreateSettingsTab(QWidget* page)
{
    fraSettings =
        MakeFrame(page, QStringLiteral("fraSettings"), QString(), {360, 120, 10815, 7095});

    MakeLabel(fraSettings, QStringLiteral("Label21"), QStringLiteral("Birth Date"),
              {1200, 1740, 1095, 255});
    txtBDate = MakeTextBox(fraSettings, QStringLiteral("txtBDate"), {2400, 1680, 1215, 375},
                           Qt::AlignCenter);
    txtBDate->setToolTip(QStringLiteral("Birth Date Format is MM/DD/YY."));
    chkDisplayBio = MakeCheckBox(fraSettings, QStringLiteral("chkDisplayBio"),
                                 QStringLiteral("Display Biorhythm"), {3840, 1740, 2175, 255});

    MakeLabel(fraSettings, QStringLiteral("Label29"), QStringLiteral("Font Defaults"),
              {1200, 3900, 1455, 255});
    cboFontDef =
        MakeCombo(fraSettings, QStringLiteral("cboFontDef"), true, {2760, 3840, 2895, 360});
    cboFontDef->model()->sort(0);
    cboFontSizeDef =
        MakeCombo(fraSettings, QStringLiteral("cboFontSizeDef"), true, {5760, 3840, 855, 360});
    cboFontColorDef =
        MakeCombo(fraSettings, QStringLiteral("cboFontColorDef"), true, {6720, 3840, 1215, 360});

    MakeLabel(fraSettings, QStringLiteral("Label18"), QStringLiteral("Automatic LogOff (Minutes)"),
              {1200, 4500, 2655, 255});
    txtLogMin = MakeTextBox(fraSettings, QStringLiteral("txtLogMin"), {3960, 4440, 735, 375},
                            Qt::AlignCenter);
    txtLogMin->setToolTip(QStringLiteral("Enter value in Minutes.  Must be less than 61."));

    MakeLabel(fraSettings, QStringLiteral("Label19"), QStringLiteral("Journal Printer"),
              {1200, 5220, 1455, 255});
    cboPrinter =
        MakeCombo(fraSettings, QStringLiteral("cboPrinter"), true, {2760, 5160, 4095, 360});

    lblVersion =
        MakeLabel(fraSettings, QStringLiteral("lblVersion"), QString(), {1200, 6600, 3495, 255});

    cmdDeleteUser = new WrappingButton(QStringLiteral("Delete Myself from this Daybrook software."),
                                       fraSettings);
    cmdDeleteUser->setObjectName(QStringLiteral("cmdDeleteUser"));
    PlaceTwips(cmdDeleteUser, 4080, 5760, 2535, 615);
    ConnectHandler(cmdDeleteUser, &QPushButton::clicked, this, &frmJournal::cmdDeleteUser_Click);
}
