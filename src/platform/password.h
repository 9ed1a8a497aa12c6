#pragma once
#include <QString>
#include <QVariant>

// The one rule for typed passwords against the stored Password value: a hash
// form is checked in constant time; anything else is a password stored in
// plain text by older versions and must equal the typed text exactly. Null
// matches nothing.
bool PasswordMatches(const QString& typed, const QVariant& stored);
// The stored form of a password: salted Argon2id, beginning "$argon2id$".
QString HashPassword(const QString& password);
bool IsPasswordHash(const QVariant& stored);
