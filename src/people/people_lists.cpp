#include "people/people_tab.h"

#include "controls/dbgrid.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "journal_file/statements.h"
#include "platform/colours.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// The caption colour of the option not chosen.
constexpr qint64 kPackedOptionText = 0x000012;

// Only the name and the note are the user's to see and change; the key, the
// owner, the active flag and the row's seal stay hidden and locked.
void ApplyItemGridLayout(DBGrid* grid)
{
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (column == 1 || column == 2)
            continue;
        grid->setColumnVisible(column, false);
        grid->setColumnLocked(column, true);
    }
    grid->setColumnWidthTwips(1, 3000);
    grid->setColumnWidthTwips(2, 3000);
}

// Switches the current item of the list to the other state. The * row stands
// after the last row and has no item to switch.
void ToggleCurrentItem(DataControl* live, DBGrid* grid)
{
    const auto rs = live->Recordset();
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->AbsolutePosition() < 0)
        return;
    rs->Edit();
    Field inactive = rs->Fields(QStringLiteral("Inactive"));
    inactive.setValue(!inactive.Value().toBool());
    rs->Update();
    // The item now belongs to the other view and leaves this one.
    rs->Requery();
    ApplyItemGridLayout(grid);
}

} // namespace

void PeopleTab::LoadPeopleCategoryGrids()
{
    const bool active = optActive->isChecked();
    datPersonLive->Open(
        FixedStatement(active ? Query::ActivePeople : Query::InactivePeople, gPrivacyID));
    ApplyItemGridLayout(dbgrdPerson);
    datCatLive->Open(
        FixedStatement(active ? Query::ActiveCategories : Query::InactiveCategories, gPrivacyID));
    ApplyItemGridLayout(dbgrdCat);
    dbgrdPerson->setFocus();
}

void PeopleTab::ShowItemState(bool active)
{
    SetForeColor(optActive, active ? kPackedRed : kPackedOptionText);
    SetForeColor(optInactive, active ? kPackedOptionText : kPackedRed);
    lblToggleDescription->setText(active ? QStringLiteral("To make an Item INACTIVE:")
                                         : QStringLiteral("To make an Item ACTIVE:"));
}

void PeopleTab::optActive_Click()
{
    ShowItemState(true);
    LoadPeopleCategoryGrids();
}

void PeopleTab::optInactive_Click()
{
    ShowItemState(false);
    LoadPeopleCategoryGrids();
}

// A row kept back (its name blank) is no item to switch yet.
void PeopleTab::cmdPersonActInact_Click()
{
    if (dbgrdPerson->WritePendingRow())
        ToggleCurrentItem(datPersonLive, dbgrdPerson);
}

void PeopleTab::cmdCatActInact_Click()
{
    if (dbgrdCat->WritePendingRow())
        ToggleCurrentItem(datCatLive, dbgrdCat);
}
