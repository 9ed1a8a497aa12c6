#pragma once
#include <QString>
#include <functional>
#include <vector>

class Connection;
class DataKey;

// Seals the plain words of an account's rows, in the caller's transaction:
// its people and categories, and its entries (every entry, for an account
// from before; otherwise those another tool wrote since, as EntryTouched
// marks them). An entry's reader text kept beside its text by an earlier
// version goes with them, as the search derives it from the text. True
// when anything was sealed. Throws EngineError.
bool SealPlainWords(Connection& connection, qint64 privacyId, const DataKey& key, bool everyEntry);

// After sealing: the plain copies leave the file's free space (VACUUM) and
// the write-ahead log (checkpoint). Another running copy reading at the same
// moment postpones both; the next sealing or deletion does them.
void EraseUnsealedCopies(Connection& connection);

// The tables that hold a person's sealed words, each with its key column
// (the row a value is bound to) and the owner in PrivacyID; the word index
// (EntryWords) besides.
struct SealedTable {
    QString name, key;
};
const std::vector<SealedTable>& SealedTables();

// Seals every sealed value of the account that opens under oldKey again
// under newKey (entries, people, categories, own words, the draft), in the
// caller's transaction, and drops its word index, which the opening of the
// texts writes again under the new key (every entry is written here, so an
// index kept would be out of date anyway). A value that does not open under
// oldKey is kept as it lies. Throws EngineError.
void ResealAccount(Connection& connection, qint64 privacyId, const DataKey& oldKey,
                   const DataKey& newKey);

// Sealing every entry of a large account takes a while; progress(work, done,
// total) hears of it, batch by batch, from done = 0 on.
enum class SealingWork { PlainWords, NewKey };
using SealingProgress = std::function<void(SealingWork work, int done, int total)>;
void SetSealingProgress(SealingProgress progress);
