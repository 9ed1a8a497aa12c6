#pragma once
#include "platform/sealing.h"

#include <QString>
#include <QVariant>
#include <memory>

class Connection;

// Each account's data key, kept in the file only wrapped by its password
// (table PrivacyKey), and the key of the person signed in, kept in memory
// only from sign-in to logoff.

// Adds the PrivacyKey table where it is missing.
void AddAccountKeySchema(Connection& connection);

// A new random key for a new account, wrapped by its password and stored.
// Call inside the transaction that writes the account's row.
std::unique_ptr<DataKey> MakeAccountKey(Connection& connection, qint64 privacyId,
                                        const QString& password);

// Wraps the signed-in person's key by a new password, in the caller's
// transaction (with the new password hash): the old password opens nothing.
void RewrapAccountKey(Connection& connection, qint64 privacyId, const QString& newPassword);

// Signs the account's key in when the typed password is right; false when it
// is wrong. An account that has a key is checked by opening it (one Argon2id
// run); one from before is checked against its stored Password, then given a
// key and its plain words sealed. Plain words written into the account's rows
// by another tool since its last sign-in are sealed too, and the rows' seals
// checked (CheckRowSeals). Throws EngineError.
bool UnlockAccount(Connection& connection, qint64 privacyId, const QString& typed,
                   const QVariant& storedPassword);

// The signed-in person's key and account; null and 0 when nobody is.
const DataKey* SignedInKey();
qint64 SignedInAccount();
// For the tools: makes key the signed-in one without a password check.
void SetSignedInKey(std::unique_ptr<DataKey> key, qint64 privacyId);
// Wipes the key and drops the texts opened for searching and the person's
// own spelling words (logoff, quit).
void ForgetSignedInKey();
