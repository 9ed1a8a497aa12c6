/*
 * Ties an account's password to the random data key that seals its words. The key is stored
 * wrapped by the password in PrivacyKey, and Privacy.Password then holds only a marker. Signing in
 * checks the stored state, unwraps the key or compares the stored Password when there is no key
 * yet, then brings the account up to date in one transaction before the key becomes the signed-in
 * one. A password change reseals the rows under a new key, which becomes the signed-in one through
 * a separate call.
 */
#include "privacy/account_keys.h"

#include "crypto/password.h"
#include "crypto/sealing.h"
#include "engine/engine_error.h"
#include "engine/sqlite_db.h"
#include "privacy/row_seals.h"
#include "privacy/sealed_columns.h"
#include "privacy/sealing_conversion.h"
#include "privacy/sign_in_steps.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

// A wrapped key opens only for the account it was made for.
QByteArray AccountBinding(qint64 privacyId)
{
    // For account 7 this gives "Daybrook/PrivacyKey#7". Wrapping and unwrapping must use the same
    // bytes, so a change to this text would leave the keys already stored impossible to open.
    return "Daybrook/PrivacyKey#" + QByteArray::number(privacyId);
}

std::optional<WrappedKey> ReadWrappedKey(Connection& connection, qint64 privacyId)
{
    Statement read(connection,
                   QStringLiteral("SELECT KeySalt, KeyOps, KeyMem, WrappedKey FROM PrivacyKey "
                                  "WHERE PrivacyID = ?"),
                   {privacyId});
    if (!read.Step())
        return std::nullopt;
    // QByteArray copies the bytes here, as SQLite's own pointer is good only until the statement
    // moves on or ends.
    const auto blob = [&read](int column) {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(read.handle(), column)),
                          sqlite3_column_bytes(read.handle(), column));
    };
    WrappedKey wrapped;
    wrapped.salt = blob(0);
    wrapped.opsLimit = sqlite3_column_int64(read.handle(), 1);
    wrapped.memLimit = sqlite3_column_int64(read.handle(), 2);
    wrapped.sealedKey = blob(3);
    return wrapped;
}

// The account's row is replaced whole, so the salt, work factor and sealed key stored together
// come from the same wrapping.
void StoreWrappedKey(Connection& connection, qint64 privacyId, const WrappedKey& wrapped)
{
    connection.Execute(
        QStringLiteral("INSERT OR REPLACE INTO PrivacyKey(PrivacyID, KeySalt, "
                       "KeyOps, KeyMem, WrappedKey) VALUES (?, ?, ?, ?, ?)"),
        {privacyId, wrapped.salt, wrapped.opsLimit, wrapped.memLimit, wrapped.sealedKey});
}

// The account's Password as the file holds it now; none when the account is
// gone (deleted by another running copy).
std::optional<QVariant> StoredPassword(Connection& connection, qint64 privacyId)
{
    Statement read(connection, QStringLiteral("SELECT Password FROM Privacy WHERE PrivacyID = ?"),
                   {privacyId});
    if (!read.Step())
        return std::nullopt;
    // A NULL Password is an invalid QVariant inside a filled optional, which keeps it apart from
    // an account that is gone.
    return read.IsNull(0) ? QVariant() : QVariant(read.Text(0));
}

// From the moment an account has a key, the key alone checks its password.
void MarkCheckedByKey(Connection& connection, qint64 privacyId)
{
    connection.Execute(QStringLiteral("UPDATE Privacy SET Password = ? WHERE PrivacyID = ?"),
                       {QString::fromLatin1(kCheckedByKey), privacyId});
}

// Whether any of the account's words are sealed, so only its key can open them.
bool HoldsSealedWords(Connection& connection, qint64 privacyId)
{
    QStringList holds = {QStringLiteral("EXISTS (SELECT 1 FROM EntryWords WHERE PrivacyID = ?1)")};
    for (const SealedTable& table : SealedTables()) {
        QStringList blobs;
        for (const QString& column : SealedColumnsOf(table.name))
            blobs << QStringLiteral("typeof(%1) = 'blob'").arg(column);
        // The brackets round the ORs are needed because AND binds tighter: without them a blob in
        // another account's row would count too. ?1 stands in each clause, so the one bound value
        // serves them all.
        holds << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE PrivacyID = ?1 AND (%2))")
                     .arg(table.name, blobs.join(u" OR "));
    }
    Statement read(connection, QStringLiteral("SELECT ") + holds.join(u" OR "), {privacyId});
    return read.Step() && sqlite3_column_int(read.handle(), 0) != 0;
}

// Before any Argon2id run: a key no version of ours wrote could run for
// hours or fail for the right password, and an account whose key is gone
// (or whose Password is plain again) while its words are sealed would take
// a password anyone chose and seal over words nobody could open then.
void RefuseDamaged(Connection& connection, qint64 privacyId,
                   const std::optional<WrappedKey>& wrapped, const QVariant& stored)
{
    const QString restore = QStringLiteral(
        "\r\n\r\nNothing was changed.  To get your words back, restore a backup of the "
        "Journal made before this happened (see Help: What your password protects).");
    if (wrapped && !WrappedKeyIsSound(*wrapped))
        throw AccountRefused(
            QStringLiteral("This User's key in the Journal is damaged: no password can open it.") +
            restore);
    // The search for sealed words runs only when the key is missing or the Password is plain and
    // the marker has not settled it. A plain Password beside a sound key passes if nothing is
    // sealed, and UnlockAccount then sets the marker again.
    if ((!wrapped || IsPlainPassword(stored)) &&
        (IsCheckedByKey(stored) || HoldsSealedWords(connection, privacyId)))
        throw AccountRefused(
            QStringLiteral("This User's key is missing or was replaced in the Journal, so their "
                           "sealed words cannot be opened.") +
            restore);
}

} // namespace

void AddAccountKeySchema(Connection& connection)
{
    connection.ExecuteScript(
        QStringLiteral("CREATE TABLE IF NOT EXISTS PrivacyKey (PrivacyID INTEGER PRIMARY KEY, "
                       "KeySalt BLOB NOT NULL, KeyOps INTEGER NOT NULL, KeyMem INTEGER NOT "
                       "NULL, WrappedKey BLOB NOT NULL);"));
}

// Overwrites a key the account already has, so it is meant for an account with nothing sealed yet.
// UnlockAccount calls it inside its transaction, so that the key and the marker are stored
// together.
std::unique_ptr<DataKey> MakeAccountKey(Connection& connection, qint64 privacyId,
                                        const QString& password)
{
    auto key = DataKey::Random();
    StoreWrappedKey(connection, privacyId, WrapKey(*key, password, AccountBinding(privacyId)));
    MarkCheckedByKey(connection, privacyId);
    CountAccountRows(connection, privacyId, *key);
    return key;
}

std::unique_ptr<DataKey> RekeyAccount(Connection& connection, qint64 privacyId,
                                      const QString& newPassword)
{
    const DataKey* oldKey = SignedInKey();
    // The old key has to be this account's own, as the rows are opened with it before they are
    // sealed again.
    if (!oldKey || SignedInAccount() != privacyId)
        throw EngineError(QStringLiteral("The account's key is not open."));
    auto key = DataKey::Random();
    // The sealing first, so its progress shows from the start.
    ResealAccountRows(connection, privacyId, *oldKey, *key,
                      [&] { ResealAccount(connection, privacyId, *oldKey, *key); });
    // The resealed rows and this key belong together: if only one of them were kept, the stored
    // key could not open the rows. The old key is still the signed-in one here, so it fits the
    // stored rows if the caller drops the change.
    StoreWrappedKey(connection, privacyId, WrapKey(*key, newPassword, AccountBinding(privacyId)));
    MarkCheckedByKey(connection, privacyId);
    return key;
}

void AdoptAccountKey(Connection& connection, std::unique_ptr<DataKey> key)
{
    // The key is moved away here, so the next line must read it back through SignedInKey().
    ReplaceSignedInKey(std::move(key));
    AfterKeyChange(connection, SignedInAccount(), *SignedInKey());
}

bool UnlockAccount(Connection& connection, qint64 privacyId, const QString& typed)
{
    // Dropped before any check, so a refused or failed attempt leaves no earlier key signed in.
    ForgetSignedInKey();
    const std::optional<QVariant> stored = StoredPassword(connection, privacyId);
    if (!stored)
        throw AccountRefused(QStringLiteral("This User is no longer in the Journal."));
    const auto wrapped = ReadWrappedKey(connection, privacyId);
    RefuseDamaged(connection, privacyId, wrapped, *stored);
    std::unique_ptr<DataKey> key;
    bool passed = false;
    WhileCheckingPassword(connection, privacyId, [&] {
        // UnwrapKey gives null for a wrong password, so the assignment both keeps the key and
        // decides the result. For an account without a wrapped key, key stays null until
        // MakeAccountKey below.
        passed = wrapped ? bool(key = UnwrapKey(*wrapped, typed, AccountBinding(privacyId)))
                         : PasswordMatches(typed, *stored);
    });
    if (!passed)
        return false;
    const bool everyEntry = !wrapped; // an account from before
    // Tells CheckRowSeals how the account stood before this sign-in: no key gives None, a weak
    // wrapping BeforeRowSeals, anything else RowSeals.
    const KeyFrom keyFrom = everyEntry                   ? KeyFrom::None
                            : WrappedKeyIsWeak(*wrapped) ? KeyFrom::BeforeRowSeals
                                                         : KeyFrom::RowSeals;
    {
        // The key and the words sealed with it are committed together, as words sealed under a key
        // that was never stored could not be opened again.
        WriteTransaction transaction(connection);
        // A weak wrapping is made anew round the same data key, so words sealed earlier still
        // open.
        if (everyEntry)
            key = MakeAccountKey(connection, privacyId, typed);
        else if (WrappedKeyIsWeak(*wrapped))
            StoreWrappedKey(connection, privacyId, WrapKey(*key, typed, AccountBinding(privacyId)));
        if (!IsCheckedByKey(*stored))
            MarkCheckedByKey(connection, privacyId);
        const bool sealed = SealPlainWords(connection, privacyId, *key, everyEntry);
        transaction.Commit();
        // Waits for the commit, when the sealed words have become the stored ones.
        if (sealed)
            EraseUnsealedCopies(connection);
    }
    // Set only after the commit, so an exception in the steps above leaves nobody signed in.
    SetSignedInKey(std::move(key), privacyId);
    AfterSignIn(connection, privacyId, *SignedInKey());
    CheckRowSeals(connection, privacyId, *SignedInKey(), keyFrom);
    return true;
}

// A check alone: it stores nothing, leaves the signed-in key in place and answers false, where
// UnlockAccount throws, for an account that is gone. The unwrapped key is destroyed as soon as it
// has given the answer.
bool PasswordOpensAccount(Connection& connection, qint64 privacyId, const QString& typed)
{
    const std::optional<QVariant> stored = StoredPassword(connection, privacyId);
    if (!stored)
        return false;
    if (const auto wrapped = ReadWrappedKey(connection, privacyId))
        return bool(UnwrapKey(*wrapped, typed, AccountBinding(privacyId)));
    return PasswordMatches(typed, *stored);
}

// Each sealed column must open with at least one signed-in key, though not necessarily the same
// one. A missing entry, or one with plain values only, gives true, as nothing in it is closed.
bool EntryWordsOpen(Connection& connection, qint64 entryId)
{
    const QStringList columns = SealedColumnsOf(u"Entry");
    Statement read(
        connection,
        QStringLiteral("SELECT %1 FROM Entry WHERE EntryID = ?").arg(columns.join(u", ")),
        {entryId});
    if (!read.Step())
        return true;
    // The SELECT lists the columns in this order, so c is the same column in the row and in the
    // list.
    for (int c = 0; c < columns.size(); ++c) {
        if (!read.IsBlob(c))
            continue;
        const QByteArray sealed = read.Blob(c);
        const auto keys = SignedInKeys();
        // With no key signed in, none_of is true for the empty list, so a single sealed column
        // already gives false.
        if (std::none_of(keys.begin(), keys.end(), [&](const DataKey* key) {
                return bool(OpenValue(*key, u"Entry", columns[c], entryId, sealed));
            }))
            return false;
    }
    return true;
}
