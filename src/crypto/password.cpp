/*
 * Sorts a stored value into hash, key marker or plain text, and checks a typed password by the
 * form found.
 */
#include "crypto/password.h"

#include "crypto/password_hash.h"

bool IsPasswordHash(const QVariant& stored)
{
    return stored.isValid() && IsSecretHash(stored.toString());
}

bool IsCheckedByKey(const QVariant& stored)
{
    return stored.isValid() && stored.toString() == QLatin1String(kCheckedByKey);
}

bool IsPlainPassword(const QVariant& stored)
{
    return stored.isValid() && !IsPasswordHash(stored) && !IsCheckedByKey(stored);
}

bool PasswordMatches(const QString& typed, const QVariant& stored)
{
    if (IsPasswordHash(stored))
        return SecretMatchesHash(typed, stored.toString());
    // An invalid value would read as an empty string and equal an empty password; IsPlainPassword
    // rules it out.
    return IsPlainPassword(stored) && typed == stored.toString();
}
