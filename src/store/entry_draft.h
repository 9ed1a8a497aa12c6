#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

class Connection;
class DataKey;

// The entry a person is adding or editing, kept in the journal as they type
// (one row of table Draft per person, replaced in place), so that it
// outlives a crash or a power cut. The whole draft is one value sealed under
// their key; only the moment it was kept stays readable.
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
};

struct KeptDraft {
    EntryDraft draft;
    QDateTime kept;
};

// Adds the Draft table where it is missing.
void AddDraftSchema(Connection& connection);

// Writes the person's draft in place of the one before. Throws EngineError.
void KeepDraft(Connection& connection, qint64 privacyId, const DataKey& key,
               const EntryDraft& draft, const QDateTime& now);
// The person's draft; none when there is none, it does not open under key or
// it is not as Daybrook wrote it (its row seal, see row_seals.h).
std::optional<KeptDraft> ReadDraft(Connection& connection, qint64 privacyId, const DataKey& key);
void RemoveDraft(Connection& connection, qint64 privacyId);
