/*
 * Seals values with a data key, and data keys with a key derived from a password. WrapKey and
 * UnwrapKey go through Derive, Seal and Unseal through the compressor, and both pairs meet in
 * SealWith and UnsealWith, which share one layout: form byte, nonce, ciphertext, tag. The opening
 * side checks sizes and form before it decrypts, since UnsealWith relies on them. The one shared
 * setting, gCost, affects new wrapping and the test for weak keys, not how a key is opened.
 */
#include "crypto/sealing.h"

#include "platform/compression.h"

#include <sodium.h>
#include <stdexcept>

namespace {

// A value's first byte tells its form. 1: the plain bytes, as wrapped keys
// and values of journals from before are sealed. 2: the bytes compressed
// with the first dictionary; the form is bound too, so a value does not
// open read in another form.
constexpr unsigned char kStored = 1;
constexpr unsigned char kCompressed = 2;
static_assert(kCompressionDictionary == 1, "a new dictionary needs a new form");
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

void EnsureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

KeyDerivationCost gCost = KeyDerivationCost::Moderate;

qint64 OpsLimit()
{
    return qint64(gCost == KeyDerivationCost::Minimum ? crypto_pwhash_OPSLIMIT_MIN
                                                      : crypto_pwhash_OPSLIMIT_MODERATE);
}
qint64 MemLimit()
{
    return qint64(gCost == KeyDerivationCost::Minimum ? crypto_pwhash_MEMLIMIT_MIN
                                                      : crypto_pwhash_MEMLIMIT_MODERATE);
}

const unsigned char* Bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

// The limits are signed numbers stored with the key, so they are checked before Derive casts them
// to unsigned types. The range spans both costs, so a key wrapped under either one passes.
bool DerivationIsSound(const WrappedKey& wrapped)
{
    return wrapped.salt.size() == crypto_pwhash_SALTBYTES &&
           wrapped.opsLimit >= qint64(crypto_pwhash_OPSLIMIT_MIN) &&
           wrapped.opsLimit <= qint64(crypto_pwhash_OPSLIMIT_MODERATE) &&
           wrapped.memLimit >= qint64(crypto_pwhash_MEMLIMIT_MIN) &&
           wrapped.memLimit <= qint64(crypto_pwhash_MEMLIMIT_MODERATE);
}

// The key that opens a wrapped key, in locked memory like the data key.
struct DerivedKey {
    // sodium_malloc may return null; Derive tests for that before it writes here.
    unsigned char* bytes = static_cast<unsigned char*>(sodium_malloc(DataKey::kBytes));
    ~DerivedKey() { sodium_free(bytes); }
};

bool Derive(DerivedKey& out, const QString& password, const WrappedKey& wrapped)
{
    if (!out.bytes || !DerivationIsSound(wrapped))
        return false;
    QByteArray utf8 = password.toUtf8();
    const int rc = crypto_pwhash(
        out.bytes, DataKey::kBytes, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
        Bytes(wrapped.salt), static_cast<unsigned long long>(wrapped.opsLimit),
        static_cast<size_t>(wrapped.memLimit), crypto_pwhash_ALG_ARGON2ID13);
    // The UTF-8 copy of the password is wiped before the result is looked at, so a failed
    // derivation leaves none behind either.
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return rc == 0;
}

// Form 1 binds the caller's bytes alone, which keeps older values readable. Form 2 puts its byte
// in front, so changing a sealed value's first byte from 2 to 1 changes the associated data and
// the tag no longer fits.
QByteArray Binding(unsigned char form, QByteArrayView binding)
{
    return form == kStored ? binding.toByteArray() : char(form) + binding.toByteArray();
}

QByteArray SealWith(const unsigned char* key, unsigned char form, QByteArrayView binding,
                    QByteArrayView plain)
{
    EnsureSodium();
    // The sizes add up to 1 + 24 + n + 16: a 32-byte data key seals to 73 bytes.
    QByteArray out(qsizetype(1 + kNonce + size_t(plain.size()) + kTag), Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    p[0] = form;
    const QByteArray data = Binding(form, binding);
    // Each sealing draws a new nonce, as one must not serve twice under the same key; 24 random
    // bytes make a repeat practically impossible.
    randombytes_buf(p + 1, kNonce);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        p + 1 + kNonce, &length, Bytes(plain), static_cast<unsigned long long>(plain.size()),
        Bytes(data), static_cast<unsigned long long>(data.size()), nullptr, p + 1, key);
    return out;
}

// The caller must have checked the length, or the subtraction below would wrap around, and must
// give plain room for the sealed size less 41 bytes. False means the key, the binding or some
// sealed byte does not fit.
bool UnsealWith(const unsigned char* key, QByteArrayView binding, QByteArrayView sealed,
                unsigned char* plain)
{
    const auto* p = Bytes(sealed);
    const QByteArray data = Binding(p[0], binding);
    unsigned long long length = 0;
    return crypto_aead_xchacha20poly1305_ietf_decrypt(
               plain, &length, nullptr, p + 1 + kNonce,
               static_cast<unsigned long long>(size_t(sealed.size()) - 1 - kNonce), Bytes(data),
               static_cast<unsigned long long>(data.size()), p + 1, key) == 0;
}

bool WellFormed(QByteArrayView sealed, unsigned char form)
{
    return size_t(sealed.size()) >= 1 + kNonce + kTag && Bytes(sealed)[0] == form;
}

} // namespace

DataKey::DataKey() : m_bytes(static_cast<unsigned char*>(sodium_malloc(kBytes)))
{
    if (!m_bytes)
        throw std::runtime_error("no locked memory for a key");
}

// The words a key opened leave memory with it: compression keeps the last ones.
DataKey::~DataKey()
{
    sodium_free(m_bytes);
    ForgetCompressionMemory();
}

std::unique_ptr<DataKey> DataKey::Random()
{
    EnsureSodium();
    // The constructor is private, out of make_unique's reach, hence the plain new.
    std::unique_ptr<DataKey> key(new DataKey);
    crypto_aead_xchacha20poly1305_ietf_keygen(key->m_bytes);
    return key;
}

std::unique_ptr<DataKey> DataKey::Copy() const
{
    std::unique_ptr<DataKey> key(new DataKey);
    memcpy(key->m_bytes, m_bytes, kBytes);
    return key;
}

void SetKeyDerivationCost(KeyDerivationCost cost) { gCost = cost; }

WrappedKey WrapKey(const DataKey& key, const QString& password, QByteArrayView binding)
{
    EnsureSodium();
    WrappedKey wrapped;
    wrapped.salt.resize(crypto_pwhash_SALTBYTES);
    randombytes_buf(wrapped.salt.data(), crypto_pwhash_SALTBYTES);
    // Salt and limits are set before Derive, which reads them from wrapped, just as it will when
    // the key is opened.
    wrapped.opsLimit = OpsLimit();
    wrapped.memLimit = MemLimit();
    DerivedKey derived;
    if (!Derive(derived, password, wrapped))
        throw std::runtime_error("out of memory while deriving a key");
    wrapped.sealedKey = SealWith(
        derived.bytes, kStored, binding,
        QByteArrayView(reinterpret_cast<const char*>(key.bytes()), qsizetype(DataKey::kBytes)));
    return wrapped;
}

std::unique_ptr<DataKey> UnwrapKey(const WrappedKey& wrapped, const QString& password,
                                   QByteArrayView binding)
{
    EnsureSodium();
    // This must come before UnsealWith: it fixes the sealed size at 73 bytes, so exactly 32 are
    // written into the key's buffer.
    if (!WrappedKeyIsSound(wrapped))
        return nullptr;
    DerivedKey derived;
    // A null result can also mean that the derivation got no memory, not only that the password
    // was wrong.
    if (!Derive(derived, password, wrapped))
        return nullptr;
    std::unique_ptr<DataKey> key(new DataKey);
    if (!UnsealWith(derived.bytes, binding, wrapped.sealedKey, key->m_bytes))
        return nullptr;
    return key;
}

bool WrappedKeyIsSound(const WrappedKey& wrapped)
{
    return DerivationIsSound(wrapped) && WellFormed(wrapped.sealedKey, kStored) &&
           size_t(wrapped.sealedKey.size()) == 1 + kNonce + DataKey::kBytes + kTag;
}

bool WrappedKeyIsWeak(const WrappedKey& wrapped)
{
    // One lower limit is enough. The comparison is with the cost set now, so under Minimum no
    // sound key counts as weak.
    return wrapped.opsLimit < OpsLimit() || wrapped.memLimit < MemLimit();
}

QByteArray Seal(const DataKey& key, QByteArrayView binding, QByteArrayView plain)
{
    // What does not shrink (a word, a short title) is sealed as it is.
    const QByteArray packed = Compress(plain);
    // At equal length the plain form wins, which spares decompressing later.
    if (packed.size() < plain.size())
        return SealWith(key.bytes(), kCompressed, binding, packed);
    return SealWith(key.bytes(), kStored, binding, plain);
}

std::optional<QByteArray> Unseal(const DataKey& key, QByteArrayView binding, QByteArrayView sealed)
{
    if (!WellFormed(sealed, kStored) && !WellFormed(sealed, kCompressed))
        return std::nullopt;
    // WellFormed has ensured at least 41 bytes, so the size cannot be negative; 100 sealed bytes
    // leave room for 59.
    QByteArray plain(qsizetype(size_t(sealed.size()) - 1 - kNonce - kTag), Qt::Uninitialized);
    if (!UnsealWith(key.bytes(), binding, sealed, reinterpret_cast<unsigned char*>(plain.data())))
        return std::nullopt;
    // Decompression comes after the tag was checked, so it works on bytes sealed under this key
    // and binding.
    if (Bytes(sealed)[0] == kCompressed)
        return Decompress(plain);
    return plain;
}
