#pragma once
#include <QtGlobal>
#include <functional>

class Connection;
class DataKey;

// Seals the plain words of an account's rows, in the caller's transaction:
// its people and categories, and its entries (every entry, for an account
// from before; otherwise those another tool wrote since, as EntryTouched
// marks them). An entry's reader text is derived again from its text
// whenever either was plain, so it always follows the text. True when
// anything was sealed. Throws EngineError.
bool SealPlainWords(Connection& connection, qint64 privacyId, const DataKey& key, bool everyEntry);

// After sealing: the plain copies leave the file's free space (VACUUM) and
// the write-ahead log (checkpoint). Another running copy reading at the same
// moment postpones both; the next sealing or deletion does them.
void EraseUnsealedCopies(Connection& connection);

// Sealing every entry of a large account takes a while; progress(done,
// total) hears of it, batch by batch.
using SealingProgress = std::function<void(int done, int total)>;
void SetSealingProgress(SealingProgress progress);
