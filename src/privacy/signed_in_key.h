#pragma once
#include "crypto/sealing.h"

#include <QtGlobal>
#include <memory>
#include <vector>

// The key of the person signed in, kept in memory only from sign-in to
// logoff, with the keys they had before password changes of this session.

// The signed-in person's key and account; null and 0 when nobody is.
const DataKey* SignedInKey();
// The signed-in key, then those the person had before password changes of
// this session (newest first); empty when nobody is signed in.
std::vector<const DataKey*> SignedInKeys();
qint64 SignedInAccount();
// For the tools: makes key the signed-in one without a password check.
void SetSignedInKey(std::unique_ptr<DataKey> key, qint64 privacyId);
// A committed password change: key becomes the signed-in one; the one
// before is kept until logoff.
void ReplaceSignedInKey(std::unique_ptr<DataKey> key);
// Wipes the key and drops the texts opened for searching and the person's
// own spelling words (logoff, quit).
void ForgetSignedInKey();
