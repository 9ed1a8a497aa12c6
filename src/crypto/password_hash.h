#pragma once
#include <QString>

// Salted, slow one-way hashes (Argon2id through libsodium). The text carries
// salt and work factor and always begins with kHashMarker.
inline constexpr char kHashMarker[] = "$argon2id$";

QString HashSecret(const QString& secret);
bool IsSecretHash(const QString& stored);
// Constant-time check of a secret against a stored hash; false for anything
// that is not a hash.
bool SecretMatchesHash(const QString& secret, const QString& hash);
