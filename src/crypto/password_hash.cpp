/*
 * Makes and checks password hashes through libsodium, whose hash text holds all that a later check
 * needs besides the secret. Both directions encode the secret as UTF-8, so the same typed text
 * gives the same bytes.
 */
#include "crypto/password_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void EnsureSodium()
{
    // The static runs sodium_init once, even with several threads; a failure is kept and throws on
    // each call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString HashSecret(const QString& secret)
{
    EnsureSodium();
    const QByteArray utf8 = secret.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The buffer ends in a zero byte, where the conversion stops.
    return QString::fromLatin1(out);
}

bool IsSecretHash(const QString& stored) { return stored.startsWith(QLatin1String(kHashMarker)); }

bool SecretMatchesHash(const QString& secret, const QString& hash)
{
    if (!IsSecretHash(hash))
        return false;
    EnsureSodium();
    const QByteArray utf8 = secret.toUtf8();
    const QByteArray stored = hash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}
