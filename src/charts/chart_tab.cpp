#include "journal/frm_journal.h"

#include "controls/controls.h"
#include "controls/help.h"

#include <QGroupBox>
#include <QLineEdit>

void frmJournal::CreateChartTab(QWidget* page)
{
    fraChart = MakeFrame(page, QStringLiteral("fraChart"), QString(), {120, 120, 11295, 6855});
    txtStDate = MakeTextBox(fraChart, QStringLiteral("txtStDate"), {3960, 6600, 1215, 375},
                            Qt::AlignCenter);
    txtStDate->setToolTip(QStringLiteral(
        "If Empty press [Enter] to fill with date from 1 week ago.  Otherwise, press [Enter] to "
        "Redraw Chart."));
    SetHelpTopic(txtStDate, kTopicChartTab);
}

void frmJournal::EnterChartTab() { txtStDate->setFocus(); }
