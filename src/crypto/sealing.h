#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

// A data key sealed by a key that Argon2id derives from a password, with the
// salt and work factor the derivation used.
struct WrappedKey {
    QByteArray salt;
    qint64 opsLimit = 0;
    qint64 memLimit = 0;
    QByteArray sealedKey;
};

// A person's data key: random bytes kept in locked memory that is wiped when
// the key is destroyed, so the key never reaches swap or outlives its use.
class DataKey {
public:
    static constexpr size_t kBytes = 32;
    static std::unique_ptr<DataKey> Random();
    std::unique_ptr<DataKey> Copy() const;
    ~DataKey();
    DataKey(const DataKey&) = delete;
    DataKey& operator=(const DataKey&) = delete;
    const unsigned char* bytes() const { return m_bytes; }

private:
    DataKey();
    unsigned char* m_bytes;
    friend std::unique_ptr<DataKey> UnwrapKey(const WrappedKey&, const QString&, QByteArrayView);
};

// binding names what the wrapped key belongs to (its account), so a wrapped
// key copied to another account does not open there.
WrappedKey WrapKey(const DataKey& key, const QString& password, QByteArrayView binding);
// Null for a wrong password (or a wrapped key that was moved).
std::unique_ptr<DataKey> UnwrapKey(const WrappedKey& wrapped, const QString& password,
                                   QByteArrayView binding);
// False for a wrapped key no version of the program wrote: its salt or sealed
// bytes are the wrong size, or its work factor is outside the range keys are
// wrapped with (from the tests' minimum to the strength used now), so opening
// it could take hours or fail for the right password.
bool WrappedKeyIsSound(const WrappedKey& wrapped);
// True when the key was wrapped with less work than keys are wrapped now.
bool WrappedKeyIsWeak(const WrappedKey& wrapped);

// How hard the password derivation works for keys wrapped from now on:
// libsodium's moderate limits (about 0.4 s here). The stored work factor of a
// wrapped key is always the one used to open it.
enum class KeyDerivationCost { Moderate, Minimum };
void SetKeyDerivationCost(KeyDerivationCost cost); // tests and generated journals only

// XChaCha20-Poly1305 with a random nonce: a version byte, the nonce, the
// ciphertext and its tag. binding is the associated data: where the value
// belongs, so the value opens nowhere else. The plain bytes are compressed
// first where that makes them shorter, as the version byte tells; values
// sealed before compression open as they are.
QByteArray Seal(const DataKey& key, QByteArrayView binding, QByteArrayView plain);
std::optional<QByteArray> Unseal(const DataKey& key, QByteArrayView binding, QByteArrayView sealed);
