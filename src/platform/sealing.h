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
// Null for a wrong password (or a wrapped key that was altered or moved).
std::unique_ptr<DataKey> UnwrapKey(const WrappedKey& wrapped, const QString& password,
                                   QByteArrayView binding);

// How hard the password derivation works for keys wrapped from now on. The
// stored work factor of a wrapped key is always the one used to open it.
enum class KeyDerivationCost { Interactive, Minimum };
void SetKeyDerivationCost(KeyDerivationCost cost); // tests and generated journals only

// XChaCha20-Poly1305 with a random nonce: a version byte, the nonce, the
// ciphertext and its tag. binding is the associated data: where the value
// belongs, so the value opens nowhere else.
QByteArray Seal(const DataKey& key, QByteArrayView binding, QByteArrayView plain);
std::optional<QByteArray> Unseal(const DataKey& key, QByteArrayView binding, QByteArrayView sealed);
