#include "lookup/lookup_tab.h"

#include "controls/dbcombo.h"
#include "engine/data_control.h"
#include "engine/main_module.h"

// What the other tabs ask of the Lookup list and lists (see
// journal/journal_frame.h).

namespace {

// The tab's list of people or categories read again, showing text.
void ReloadItems(LookupTab& tab, JournalFrame::Items items, const QString& text)
{
    const bool people = items == JournalFrame::Items::People;
    (people ? tab.datPersonLook : tab.datCatLook)->Recordset()->Requery();
    (people ? tab.dbcboPerson : tab.dbcboCat)->setText(text);
}

} // namespace

std::optional<qint64> LookupTab::LookupRowEntry()
{
    if (gLookupRS->RecordCount() < 1)
        return std::nullopt;
    // A deleted row or a move past either end leaves the list without one.
    if (gLookupRS->AbsolutePosition() < 0)
        gLookupRS->MoveFirst();
    return gLookupRS->Fields(QStringLiteral("EntryID")).Value().toLongLong();
}

void LookupTab::RefreshLookupList(bool keepPosition)
{
    const int position = gLookupRS->AbsolutePosition();
    gLookupRS->Requery();
    if (keepPosition && position >= 0 && position < gLookupRS->RecordCount())
        gLookupRS->setAbsolutePosition(position);
    ShowLookupList();
}

void LookupTab::LookupItemAdded(JournalFrame::Items items) { ReloadItems(*this, items, QString()); }

void LookupTab::RefreshPickers()
{
    for (const auto items : {JournalFrame::Items::People, JournalFrame::Items::Categories})
        ReloadItems(*this, items, QStringLiteral("None"));
}
