/*
 * Chooses how a typed password is compared: an invalid stored value is refused first, a recognised
 * hash goes to the hash check, other text is compared directly.
 */
#include "platform/password.h"

#include "platform/password_hash.h"

bool IsPasswordHash(const QVariant& stored)
{
    return stored.isValid() && IsSecretHash(stored.toString());
}

bool PasswordMatches(const QString& typed, const QVariant& stored)
{
    if (!stored.isValid())
        return false;
    if (IsPasswordHash(stored))
        return SecretMatchesHash(typed, stored.toString());
    return typed == stored.toString();
}

QString HashPassword(const QString& password) { return HashSecret(password); }
