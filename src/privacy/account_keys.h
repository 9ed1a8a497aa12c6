#pragma once
#include "crypto/sealing.h"
#include "engine/engine_error.h"
#include "privacy/signed_in_key.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Connection;

// Each account's data key, kept in the file only wrapped by its password
// (table PrivacyKey), and the key of the person signed in, kept in memory
// only from sign-in to logoff.

// Adds the PrivacyKey table where it is missing.
void AddAccountKeySchema(Connection& connection);

// A new random key for a new account, wrapped by its password and stored; the
// account's Password becomes kCheckedByKey. Call inside the transaction that
// writes the account's row.
std::unique_ptr<DataKey> MakeAccountKey(Connection& connection, qint64 privacyId,
                                        const QString& password);

// A password change, in the caller's transaction: a new data key for the
// signed-in account, wrapped by the new password, with every sealed value of
// the account sealed again under it, so the old password and a copy of the
// old wrapped key open nothing written from now on nor anything the file
// holds. The signed-in key stays the old one until AdoptAccountKey; a rolled
// back transaction leaves the old password and key working.
std::unique_ptr<DataKey> RekeyAccount(Connection& connection, qint64 privacyId,
                                      const QString& newPassword);
// After the change is committed: the new key is the signed-in one, the texts
// are opened for searching with it, and the old sealed copies leave the file
// and its log as deleted words do. The old key is kept in memory until
// logoff, for the rows the windows read before the change.
void AdoptAccountKey(Connection& connection, std::unique_ptr<DataKey> key);

// An account no password can sign in: its wrapped key was altered, or it
// holds sealed words while its key is missing or its Password is a plain
// text again. Its words are left as they are; a backup can bring the key back.
class AccountRefused : public EngineError {
public:
    using EngineError::EngineError;
};

// Signs the account's key in when the typed password is right; false when it
// is wrong. The account's row and key are read as the file holds them now
// (another running copy may have changed them). An account that has a key is
// checked by opening it (one Argon2id run; a key wrapped with less work than
// now is wrapped again); one from before is checked against its stored
// Password, then given a key and its plain words sealed. Either way its
// Password becomes kCheckedByKey. Plain words written into the account's rows
// by another tool since its last sign-in are sealed too, and the rows' seals
// checked (CheckRowSeals). Throws AccountRefused, or EngineError.
bool UnlockAccount(Connection& connection, qint64 privacyId, const QString& typed);

// Every password check after sign-in (the confirmation window, a password
// change): the typed password opens the account's key as the file holds it
// now, or, for an account without one, matches its stored Password.
bool PasswordOpensAccount(Connection& connection, qint64 privacyId, const QString& typed);

// Whether every sealed word of the entry opens with the signed-in person's
// key as the file holds it now. One that does not is never saved back over
// its sealed bytes, which a key restored from a backup could still open.
bool EntryWordsOpen(Connection& connection, qint64 entryId);
