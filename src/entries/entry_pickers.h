#pragma once
#include "journal/journal_frame.h"

class DBCombo;
class DataControl;
class JournalTab;
enum class Query;

// One of the Journal tab's two pickers, person/group or category, and all
// that showing, checking and saving an entry's choice in it touches.
struct EntryPicker {
    QString noun; // "Person/Group" or "Category": every question and message names it
    DBCombo* picker;
    DataControl* list;         // the picker's active rows
    JournalFrame::Items items; // which, for the Lookup tab's list of them
    Query allRowsStatement;    // all the user's rows of the table
    QString keyColumn;
    QString nameColumn;
    // The off-list choice remembered for the shown entry (see main_module.h).
    QString* rememberedName;
    qint64* rememberedId;
};

// True while the picker still shows the off-list name remembered for the
// entry, compared exactly: an active item of the same name does not take its
// place, so the entry keeps its inactive or missing person or category.
bool ShowsRememberedName(const EntryPicker& picker);

EntryPicker PersonPicker(const JournalTab& tab);
EntryPicker CategoryPicker(const JournalTab& tab);
