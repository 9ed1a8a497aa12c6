#include "journal/frm_journal.h"

#include "controls/dbgrid.h"
#include "controls/msgbox.h"
#include "store/main_module.h"

namespace {

// The owner's column: a new item belongs to the signed-in user.
constexpr int kOwnerColumn = 3;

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

void frmJournal::dbgrdPerson_BeforeDelete(bool* cancel)
{
    ResetIdle();
    *cancel =
        DeletionRefused(QStringLiteral("Person/Group"), QStringLiteral("Delete Person/Group?"));
}

void frmJournal::dbgrdCat_BeforeDelete(bool* cancel)
{
    ResetIdle();
    *cancel = DeletionRefused(QStringLiteral("Category"), QStringLiteral("Delete Category?"));
}

// The grid goes on editing the typed cell; only the owner is filled in.
void frmJournal::dbgrdPerson_OnAddNew()
{
    ResetIdle();
    dbgrdPerson->setColumnText(kOwnerColumn, QString::number(gPrivacyID));
}

void frmJournal::dbgrdCat_OnAddNew()
{
    ResetIdle();
    dbgrdCat->setColumnText(kOwnerColumn, QString::number(gPrivacyID));
}
