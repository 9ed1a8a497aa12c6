#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

class Connection;
class DataKey;

// The entry a person is adding or editing, kept in the journal as they type
// (one row of table Draft per person and running copy of the program,
// replaced in place), so that it outlives a crash or a power cut. The whole
// draft is one value sealed under their key; only the moment it was kept
// and the copy that keeps it stay readable.
struct EntryDraft {
    qint64 entryId = 0; // the entry being edited; 0 while adding
    QString date, time, title;
    QString rtf;
    // The pickers' texts, and the off-list person and category remembered
    // for the entry (ID -1 when there is none, as when it was shown).
    QString personText, personName;
    qint64 personId = 0;
    QString categoryText, categoryName;
    qint64 categoryId = 0;
    int physical = 5, emotional = 5, intellectual = 5;
    bool locked = false;
    // The edited entry's saved columns in short as they were when editing
    // began, so that a save after a restart still finds another copy's
    // change made in between.
    QByteArray entryAsStored;
};

struct KeptDraft {
    EntryDraft draft;
    QDateTime kept;
};

// Adds the Draft table where it is missing.
void AddDraftSchema(Connection& connection);

// Writes this copy's draft of the person in place of the one before.
// Throws EngineError.
void KeepDraft(Connection& connection, qint64 privacyId, const DataKey& key,
               const EntryDraft& draft, const QDateTime& now);
// The person's draft that no other running copy is writing, made this
// copy's: its own (kept before a logoff), else the newest one of a copy that
// has ended. None when there is none; one that does not open under key or
// is not as Daybrook wrote it (its row seal, see row_seals.h) can never be
// continued and is removed.
std::optional<KeptDraft> ClaimDraft(Connection& connection, qint64 privacyId, const DataKey& key);
// Removes this copy's draft of the person; other copies' stay.
void RemoveDraft(Connection& connection, qint64 privacyId);
