/*
 * Ties an account's random data key to its password and holds the one key that is open in this
 * process. UnlockAccount tries the typed password, seals plain words in a write transaction and
 * then makes the key the signed-in one; the opening of texts and the check of row seals come after
 * that, because both take the signed-in key. MakeAccountKey and RewrapAccountKey store through the
 * same helper and leave the transaction to their caller. Key and account number change together,
 * in SetSignedInKey and ForgetSignedInKey.
 */
#include "store/account_keys.h"

#include "platform/password.h"
#include "platform/sealing.h"
#include "platform/spell_checker.h"
#include "store/engine_error.h"
#include "store/entry_search.h"
#include "store/opened_texts.h"
#include "store/row_seals.h"
#include "store/sealing_conversion.h"
#include "store/sqlite_db.h"

#include <sqlite3.h>

namespace {

struct SignedIn {
    std::unique_ptr<DataKey> key;
    qint64 account = 0;
};

SignedIn& Current()
{
    static SignedIn signedIn;
    return signedIn;
}

// A wrapped key opens only for the account it was made for.
QByteArray AccountBinding(qint64 privacyId)
{
    // Account 7 gives "Daybrook/PrivacyKey#7". Wrapping and unwrapping must build the same bytes,
    // so a change to this text would shut out the keys already stored.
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
    // SQLite's pointer is good only until the statement moves on or ends, so the bytes are copied
    // into an array of their own.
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

void StoreWrappedKey(Connection& connection, qint64 privacyId, const WrappedKey& wrapped)
{
    // PrivacyID is the primary key, so storing again replaces the account's row and the earlier
    // wrapping goes with it.
    connection.Execute(
        QStringLiteral("INSERT OR REPLACE INTO PrivacyKey(PrivacyID, KeySalt, "
                       "KeyOps, KeyMem, WrappedKey) VALUES (?, ?, ?, ?, ?)"),
        {privacyId, wrapped.salt, wrapped.opsLimit, wrapped.memLimit, wrapped.sealedKey});
}

} // namespace

void AddAccountKeySchema(Connection& connection)
{
    connection.ExecuteScript(
        QStringLiteral("CREATE TABLE IF NOT EXISTS PrivacyKey (PrivacyID INTEGER PRIMARY KEY, "
                       "KeySalt BLOB NOT NULL, KeyOps INTEGER NOT NULL, KeyMem INTEGER NOT "
                       "NULL, WrappedKey BLOB NOT NULL);"));
}

std::unique_ptr<DataKey> MakeAccountKey(Connection& connection, qint64 privacyId,
                                        const QString& password)
{
    auto key = DataKey::Random();
    StoreWrappedKey(connection, privacyId, WrapKey(*key, password, AccountBinding(privacyId)));
    CountAccountRows(connection, privacyId, *key);
    return key;
}

void RewrapAccountKey(Connection& connection, qint64 privacyId, const QString& newPassword)
{
    // The data key itself stays the same and gets a new wrapping, so nothing sealed under it has
    // to be sealed again. That takes the open key of this very account.
    const DataKey* key = SignedInKey();
    if (!key || SignedInAccount() != privacyId)
        throw EngineError(QStringLiteral("The account's key is not open."));
    StoreWrappedKey(connection, privacyId, WrapKey(*key, newPassword, AccountBinding(privacyId)));
}

bool UnlockAccount(Connection& connection, qint64 privacyId, const QString& typed,
                   const QVariant& storedPassword)
{
    // Dropped before the check, so a wrong password leaves nobody signed in.
    ForgetSignedInKey();
    const auto wrapped = ReadWrappedKey(connection, privacyId);
    std::unique_ptr<DataKey> key;
    bool passed = false;
    {
        const EntryLookupsReadAhead readAhead(connection, privacyId);
        // A null key from UnwrapKey means the password was wrong. Without a wrapped key the stored
        // password decides, and key stays null until MakeAccountKey fills it below.
        passed = wrapped ? bool(key = UnwrapKey(*wrapped, typed, AccountBinding(privacyId)))
                         : PasswordMatches(typed, storedPassword);
    }
    if (!passed)
        return false;
    const bool everyEntry = !wrapped; // an account from before
    {
        // The key is still local here: an exception from this block leaves nobody signed in.
        WriteTransaction transaction(connection);
        if (everyEntry)
            key = MakeAccountKey(connection, privacyId, typed);
        const bool sealed = SealPlainWords(connection, privacyId, *key, everyEntry);
        transaction.Commit();
        if (sealed)
            EraseUnsealedCopies(connection);
    }
    // The move empties the local key, so the calls below must take it from SignedInKey().
    SetSignedInKey(std::move(key), privacyId);
    StartOpeningTexts(connection.path(), privacyId, *SignedInKey());
    CheckRowSeals(connection, privacyId, *SignedInKey(), everyEntry);
    return true;
}

const DataKey* SignedInKey() { return Current().key.get(); }

qint64 SignedInAccount() { return Current().account; }

void SetSignedInKey(std::unique_ptr<DataKey> key, qint64 privacyId)
{
    // This also stops an opening of texts under way, so StartOpeningTexts has to come after this
    // call, as in UnlockAccount.
    ForgetSignedInKey();
    Current().key = std::move(key);
    Current().account = privacyId;
}

void ForgetSignedInKey()
{
    ForgetOpenedTexts();
    ForgetRowCheck();
    SpellChecker::Shared().ForgetPerson();
    Current().key.reset();
    Current().account = 0;
}
