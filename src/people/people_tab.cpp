#include "journal/frm_journal.h"

#include "controls/controls.h"
#include "store/data_control.h"

#include <QGroupBox>

void frmJournal::CreatePeopleTab(QWidget* page)
{
    fraPersonCat =
        MakeFrame(page, QStringLiteral("fraPersonCat"), QString(), {120, 120, 11295, 6855});
    datPersonLive = new DataControl(QStringLiteral("datPersonLive"), this);
    datCatLive = new DataControl(QStringLiteral("datCatLive"), this);
}
