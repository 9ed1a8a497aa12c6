#pragma once

struct sqlite3;

// SQL's table EntriesLike(pattern): one row, with its EntryID, for each of the
// signed-in person's entries whose title or reader text matches Jet's
// pattern. A statement can look those entries up by their IDs rather than
// walk all of the person's entries asking each. Declared on every connection
// of ours; nothing of it is stored in the file.
void DeclareEntriesLikeTable(sqlite3* db);
