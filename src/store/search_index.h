#pragma once
#include <functional>

class Connection;

// What the Lookup search needs in the journal file, beside the four tables:
// - Entry.EntryText: the entry's text as the reader sees it (ReaderText of
//   EntryDescription), written by the program with every save. Null means
//   not yet derived (rows written before the column existed, or by another
//   tool); the program derives those.
// - EntrySearch: an FTS5 trigram index over EntryTitle and EntryText, kept in
//   step with Entry by triggers in plain SQL, so any SQLite (the sqlite3 tool
//   too) can write the file, and deleting an Entry row deletes its index rows.

// Adds the column, the index and its triggers where they are missing, and
// rebuilds the index when it or a trigger was missing. Throws EngineError.
void AddSearchSchema(Connection& connection);

// Derives EntryText where it is missing. Throws EngineError.
void DeriveReaderTexts(Connection& connection);

// What opening a journal does: the schema, then the texts, and the query
// planner told how many entries there are (ANALYZE). Deriving the
// texts of a large journal written before the column existed takes a while;
// progress(done, total) hears of it, batch by batch.
void PrepareForSearch(Connection& connection);
using SearchPreparationProgress = std::function<void(int done, int total)>;
void SetSearchPreparationProgress(SearchPreparationProgress progress);
