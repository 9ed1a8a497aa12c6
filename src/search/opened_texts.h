#pragma once
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class DataKey;
class Connection;
struct sqlite3;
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
// Drops an entry deleted here from the texts, wiping its words.
void ForgetOpenedEntry(qint64 id);
// Drops the texts, wiping the memory they were in (logoff, quit).
void ForgetOpenedTexts();

// Reads the account's texts and writes its word index anew, as the opening
// does when the index is missing or old (journals made outside the program).
bool IndexAccountWords(const QString& path, qint64 privacyId, const DataKey& key);

// The signed-in person's entries whose title or reader text matches Jet's
// pattern, sorted, and how many of the person's entries they were found
// among.
struct FoundEntries {
    std::vector<qint64> ids;
    qsizetype among = 0;
};

// The entries matching a pattern as the file now stands. A search asks
// twice (to choose its statement, then as that statement runs), so the last
// answer is kept until an entry is written or the person signs out.
std::shared_ptr<const FoundEntries> EntriesFound(sqlite3* db, const QString& pattern);

// The entries matching a pattern as a search finds them while the texts are
// still opening: the word index names the entries that can match, and those
// and the entries written since the index are read. Null where the index
// cannot answer (none, a pattern without letters, or too many entries to
// read).
std::optional<FoundEntries> EntriesFoundByWordIndex(sqlite3* db, const QString& pattern);

// SQL's EntryWordsLike(EntryID, pattern): true when the entry's title or
// reader text matches Jet's pattern. Registered on every connection of ours.
void EntryWordsLikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv);

// The table and triggers that note every entry written or deleted, in plain
// SQL so any SQLite that writes the file keeps them. Adds what is missing.
void AddEntryTouchedSchema(Connection& connection);
