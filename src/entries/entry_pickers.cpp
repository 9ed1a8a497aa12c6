#include "entries/entry_pickers.h"

#include "journal/frm_journal.h"
#include "store/main_module.h"

EntryPicker PersonPicker(const frmJournal& w)
{
    return {QStringLiteral("Person/Group"),
            w.dbcboEntryPerson,
            w.datPerson,
            w.datPersonLook,
            w.dbcboPerson,
            12,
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
            13,
            QStringLiteral("CategoryID"),
            QStringLiteral("CategoryName"),
            &gEntryCatName,
            &gEntryCatID};
}
