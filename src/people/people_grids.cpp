#include "people/people_tab.h"

#include "controls/beep.h"
#include "controls/dbgrid.h"
#include "controls/msgbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "platform/numbers.h"
#include "privacy/row_seals.h"

#include <QRadioButton>

namespace {

// The owner's column: a new item belongs to the signed-in user.
constexpr int kOwnerColumn = 3;

// A new item takes the state of the items shown, so it stays listed where
// it was typed.
void BeginItem(DataControl* live, bool inactive)
{
    live->Recordset()->Fields(QStringLiteral("Inactive")).setValue(inactive);
}

// An item without a name could be picked by no one; it is kept back.
bool NameMissing(DataControl* live, const QString& nameColumn, const QString& what,
                 JournalFrame& frame)
{
    if (!Trim(live->Recordset()->Fields(nameColumn).Value().toString()).isEmpty())
        return false;
    frame.SetStatus(what + QStringLiteral(" NOT Saved: its Name is Blank."));
    Beep();
    return true;
}

// Yes lets the grid delete the row; No keeps it.
bool DeletionRefused(const QString& what, const QString& title)
{
    return MsgBox(
               QStringLiteral("Are you Sure you want to Delete this %1 from your List?").arg(what) +
                   kCrLf + kCrLf +
                   QStringLiteral("This will PERMANENTLY remove THAT %1 from All Existing "
                                  "Entries, but the Entries will Remain!!")
                       .arg(what),
               vbYesNo + vbDefaultButton2, title) != vbYes;
}

} // namespace

void PeopleTab::dbgrdPerson_BeforeDelete(bool* cancel)
{
    ResetIdle();
    *cancel =
        DeletionRefused(QStringLiteral("Person/Group"), QStringLiteral("Delete Person/Group?"));
}

void PeopleTab::dbgrdCat_BeforeDelete(bool* cancel)
{
    ResetIdle();
    *cancel = DeletionRefused(QStringLiteral("Category"), QStringLiteral("Delete Category?"));
}

// The grid goes on editing the typed cell; only the owner is filled in.
void PeopleTab::dbgrdPerson_OnAddNew()
{
    ResetIdle();
    dbgrdPerson->setColumnText(kOwnerColumn, QString::number(gPrivacyID));
    BeginItem(datPersonLive, optInactive->isChecked());
}

void PeopleTab::dbgrdCat_OnAddNew()
{
    ResetIdle();
    dbgrdCat->setColumnText(kOwnerColumn, QString::number(gPrivacyID));
    BeginItem(datCatLive, optInactive->isChecked());
}

void PeopleTab::dbgrdPerson_BeforeUpdate(bool* cancel)
{
    *cancel = NameMissing(datPersonLive, QStringLiteral("PersonName"),
                          QStringLiteral("Person/Group"), m_frame);
}

void PeopleTab::dbgrdCat_BeforeUpdate(bool* cancel)
{
    *cancel = NameMissing(datCatLive, QStringLiteral("CategoryName"), QStringLiteral("Category"),
                          m_frame);
}

bool PeopleTab::WritePendingItems()
{
    return dbgrdPerson->WritePendingRow() && dbgrdCat->WritePendingRow();
}

void PeopleTab::TellChangedOutside(DataControl* live, const QString& table, const QString& what)
{
    const auto rs = live->Recordset();
    const int row = rs && rs->IsOpen() ? rs->AbsolutePosition() : -1;
    const bool outside =
        row >= 0 &&
        ChangedOutside(table,
                       rs->Value(row, rs->FieldIndex(table + QStringLiteral("ID"))).toLongLong());
    if (outside || m_showsChangedOutside)
        m_frame.SetStatus(outside ? ChangedOutsideText(what) : QString());
    m_showsChangedOutside = outside;
}
