#pragma once
#include <QString>

class DBCombo;
class DataControl;
class frmJournal;
enum class Query;

// One of the Journal tab's two pickers, person/group or category, and all
// that showing, checking and saving an entry's choice in it touches.
struct EntryPicker {
    QString noun; // "Person/Group" or "Category": every question and message names it
    DBCombo* picker;
    DataControl* list;       // the picker's active rows
    DataControl* lookupList; // the Lookup tab's list of the same table
    DBCombo* lookupPicker;
    Query allRowsStatement; // all the user's rows of the table
    QString keyColumn;
    QString nameColumn;
    // The off-list choice remembered for the shown entry (see main_module.h).
    QString* rememberedName;
    qint64* rememberedId;
};

EntryPicker PersonPicker(const frmJournal& window);
EntryPicker CategoryPicker(const frmJournal& window);
