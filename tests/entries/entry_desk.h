#pragma once
#include <QString>

class Fixture;
class frmJournal;

// A returning user Ann (password "pw") signed in, with the people Mum
// (active) and Old pal (inactive) and the categories Work (active) and
// School (inactive).
struct EntryDesk {
    qint64 user = 0;
    qint64 mum = 0, oldPal = 0, work = 0, school = 0;
    frmJournal* w = nullptr;
};
EntryDesk OpenDesk(Fixture& f);

// Clicks New Entry and types a title and a text (lines split by \n); the
// date box keeps today's date.
void StartEntry(frmJournal* w, const QString& title, const QString& text);
// The same, then Save Entry; the new entry's EntryID.
qint64 AddTypedEntry(frmJournal* w, const QString& title, const QString& text);

// A column of an entry's row.
QVariant EntryColumn(const Fixture& f, qint64 entry, const QString& column);
