#include "entries/entry_pickers.h"

#include "controls/dbcombo.h"
#include "journal/frm_journal.h"
#include "platform/numbers.h"
#include "store/main_module.h"
#include "store/statements.h"

EntryPicker PersonPicker(const frmJournal& w)
{
    return {QStringLiteral("Person/Group"),
            w.dbcboEntryPerson,
            w.datPerson,
            w.datPersonLook,
            w.dbcboPerson,
            Query::AllPeople,
            QStringLiteral("PersonID"),
            QStringLiteral("PersonName"),
            &gEntryPersonName,
            &gEntryPersonID};
}

EntryPicker CategoryPicker(const frmJournal& w)
{
    return {QStringLiteral("Category"),
            w.dbcboEntryCat,
            w.datCat,
            w.datCatLook,
            w.dbcboCat,
            Query::AllCategories,
            QStringLiteral("CategoryID"),
            QStringLiteral("CategoryName"),
            &gEntryCatName,
            &gEntryCatID};
}

bool ShowsRememberedName(const EntryPicker& p)
{
    return !p.rememberedName->isEmpty() && Trim(p.picker->Text()) == *p.rememberedName;
}
