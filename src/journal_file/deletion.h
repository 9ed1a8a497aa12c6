#pragma once
#include <QtGlobal>

class Connection;

// What a person deletes is gone from the computer: no word of it stays
// readable in the journal file (secure deletion zeroes it) or its
// write-ahead log.

// After a deletion: copies the write-ahead log into the file and empties it,
// at once when no reader holds the log, else as soon as none does (the
// program's event loop tries again).
void PurgeDeleted(Connection& connection);
// Whether a purge waits for a reader to let go of the log.
bool PurgePending();

// Deletes the entry and, in the same transaction, its words from its owner's
// word index (the whole index when the signed-in key does not open it),
// then purges. An EngineError leaves the entry as it was.
void DeleteEntry(Connection& connection, qint64 entryId);

// Deletes the account's entries (protected ones too), people, categories, its
// wrapped key and its Privacy row, all or nothing, then purges: a copy of an
// older file's sealed words is unreadable from then on. A fault of the engine is an
// EngineError and leaves every row of the account in place.
void DeleteAccount(Connection& connection, qint64 privacyId);
