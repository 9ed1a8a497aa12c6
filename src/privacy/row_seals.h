#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <functional>

class Connection;
class DataKey;

// Each row of a person's own (entries, people, categories, own words, the
// draft) carries in its column RowSeal a keyed hash, under the person's data
// key, of every value the row holds as the file holds it (sealed words as
// their sealed bytes), with its table and key. A row another tool wrote,
// changed or moved to the person does not hold its seal. Table RowSealed
// keeps for each account how many of those rows (the draft aside) it had
// when Daybrook last wrote one, itself sealed, so that rows removed by
// another tool are counted too.

// Adds the RowSeal columns and the RowSealed table where they are missing.
void AddRowSealSchema(Connection& connection);

// Seals the row as it now stands, in the caller's transaction. The one way a
// row seal is written.
void SealRow(Connection& connection, const DataKey& key, QStringView table, qint64 row);

// Seals every row of the account under key and counts them, in the caller's
// transaction (an account's first sign-in with row seals).
void SealAccountRows(Connection& connection, qint64 privacyId, const DataKey& key);
// Only counts them (a new account: rows planted before its first sign-in
// are then told).
void CountAccountRows(Connection& connection, qint64 privacyId, const DataKey& key);

// A new key for the account, in the caller's transaction: resealWords seals
// the account's words again under newKey; the rows whose seals held under
// oldKey before it are sealed under newKey after it, the others stay told,
// and the count kept goes over to newKey as it was.
void ResealAccountRows(Connection& connection, qint64 privacyId, const DataKey& oldKey,
                       const DataKey& newKey, const std::function<void()>& resealWords);

// After the program wrote (or deleted) a row, in the write's transaction:
// the row's seal and the account's count, under the signed-in key. Nothing
// for a table without row seals or with nobody signed in.
void KeepRowSeal(Connection& connection, QStringView table, qint64 row);

// Whether the row as it stands holds the seal key gives it; true for a
// table without row seals and for a row that is not there.
bool RowSealHolds(Connection& connection, const DataKey& key, QStringView table, qint64 row);

// Whether the signed-in person's row (in the journal) does not hold its
// seal: written or changed outside Daybrook and not saved since.
bool ChangedOutside(QStringView table, qint64 row);

// What another tool did to an account's rows since Daybrook last wrote them.
struct RowsChangedOutside {
    qint64 added = 0;   // rows that carry no seal
    qint64 changed = 0; // rows whose seal does not hold
    qint64 removed = 0; // rows missing from the count Daybrook kept
    qint64 Total() const { return added + changed + removed; }
};

// How the account's key stood at sign-in, before it was wrapped anew.
enum class KeyFrom {
    None,           // an account from before keys: every row is taken as it stands
    BeforeRowSeals, // wrapped at the earlier, weaker strength
    RowSeals,       // wrapped as this program wraps: its rows have carried seals since
};

// At sign-in, once the key is signed in: an account from before keys, or one
// whose key is from before row seals and whose rows have never had seals (no
// count, no seal), has every row sealed as it stands and nothing told. Any
// other has its rows checked off the window's thread (reading them all takes
// longer than the sign-in itself); when that is done, the window's thread
// writes the count again where it was out of date (removed rows are told
// once) and hands what was found to the function WhenRowsChecked named
// before it (for that check only). A key wrapped as this program wraps
// cannot be made to look older without the password, so removing every
// seal and the count of such an account is told, not taken.
void CheckRowSeals(Connection& connection, qint64 privacyId, const DataKey& key, KeyFrom from);
void WhenRowsChecked(std::function<void(const RowsChangedOutside&)> tell);
// Waits for the check and hands its finding on at once (tests, tools).
void WaitForRowCheck();
// Stops a check under way; nothing is told (logoff, quit).
void ForgetRowCheck();
// What the last check handed on; nothing once forgotten.
RowsChangedOutside RowsFoundChangedOutside();

// What a person is told of it at sign-in; empty when nothing was found.
QString RowsChangedOutsideMessage(const RowsChangedOutside& found);
// What the status line says while such a row is shown ("Entry",
// "Person/Group", "Category").
QString ChangedOutsideText(const QString& what);
