#pragma once
#include <QString>

class DataKey;
class Connection;
struct sqlite3_context;
struct sqlite3_value;

// The signed-in person's entry titles and reader texts, opened into memory
// for searching (case-folded, as Jet's LIKE compares); no plain copy and no
// index of them is ever on disk. They are opened off the window's thread
// after sign-in, and kept in step with the file through EntryTouched, which
// triggers fill on every write by any program, so an entry saved here, by
// another running copy or by another tool is searched as it now stands.

// Starts opening the account's texts; a search waits for it to finish.
void StartOpeningTexts(const QString& path, qint64 privacyId, const DataKey& key);
// Drops the texts, wiping the memory they were in (logoff, quit).
void ForgetOpenedTexts();

// SQL's EntryWordsLike(EntryID, pattern): true when the entry's title or
// reader text matches Jet's pattern. The first call of a statement brings
// the texts up to date with the file. Registered on every connection of ours.
void EntryWordsLikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv);

// The table and triggers that note every entry written or deleted, in plain
// SQL so any SQLite that writes the file keeps them. Adds what is missing.
void AddEntryTouchedSchema(Connection& connection);
