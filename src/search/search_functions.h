#pragma once

// Adds the search's SQL function EntryWordsLike and table EntriesLike to the
// engine's set-up of every handle it opens from then on (the journal's
// opening does so before its first connection).
void AddSearchFunctions();
