#pragma once
#include <QtGlobal>

class Connection;

// What a person deletes is gone from the computer: no word of it stays
// readable in the journal file, its write-ahead log or a search index.

// After a deletion: merges every full-text index, so that the deleted rows'
// terms leave it, then copies the write-ahead log into the file and empties
// the log.
void PurgeDeleted(Connection& connection);

// Deletes the account's entries (protected ones too), people, categories and
// its Privacy row, all or nothing, then purges. A fault of the engine is an
// EngineError and leaves every row of the account in place.
void DeleteAccount(Connection& connection, qint64 privacyId);
