/*
 * Ties each of the two pickers to its list, statement, columns and remembered choice, so that code
 * given an EntryPicker can serve person and category alike.
 */
#include "entries/entry_pickers.h"

#include "controls/dbcombo.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal_file/statements.h"
#include "platform/numbers.h"

EntryPicker PersonPicker(const JournalTab& w)
{
    // The last two members point at the globals themselves, so later changes to them show through.
    return {QStringLiteral("Person/Group"), w.dbcboEntryPerson, w.datPerson,
            JournalFrame::Items::People,    Query::AllPeople,   QStringLiteral("PersonID"),
            QStringLiteral("PersonName"),   &gEntryPersonName,  &gEntryPersonID};
}

EntryPicker CategoryPicker(const JournalTab& w)
{
    return {QStringLiteral("Category"),      w.dbcboEntryCat,      w.datCat,
            JournalFrame::Items::Categories, Query::AllCategories, QStringLiteral("CategoryID"),
            QStringLiteral("CategoryName"),  &gEntryCatName,       &gEntryCatID};
}

// An empty remembered name never matches, not even an empty picker.
bool ShowsRememberedName(const EntryPicker& p)
{
    // The picker's text comes without blanks at its ends; a stored name may
    // have them.
    return !p.rememberedName->isEmpty() && p.picker->Text() == Trim(*p.rememberedName);
}
