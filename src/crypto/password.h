#pragma once
#include <QString>
#include <QVariant>

// The one rule for typed passwords against the stored Password value of an
// account without a key (one from before): a hash form is checked in constant
// time; anything else is a password stored in plain text by older versions
// and must equal the typed text exactly. Null and kCheckedByKey match nothing.
bool PasswordMatches(const QString& typed, const QVariant& stored);
bool IsPasswordHash(const QVariant& stored);

// The Password of an account with a key: its password is checked only by
// opening the key, so the column holds no verifier that would let a copy of
// the file be guessed against more cheaply.
inline constexpr char kCheckedByKey[] = "$key$";
bool IsCheckedByKey(const QVariant& stored);
// Neither a hash nor kCheckedByKey: a password as older versions stored it.
bool IsPlainPassword(const QVariant& stored);
