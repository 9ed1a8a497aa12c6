/*
 * Holds the signed-in person's keys and account in one process-wide object. Setting a key first
 * forgets whoever was signed in; replacing it keeps the account and moves the old key to the
 * earlier ones.
 */
#include "privacy/signed_in_key.h"

#include "privacy/sign_in_steps.h"

namespace {

struct SignedIn {
    std::unique_ptr<DataKey> key;
    std::vector<std::unique_ptr<DataKey>> earlier; // before password changes
    qint64 account = 0;
};

SignedIn& Current()
{
    static SignedIn signedIn;
    return signedIn;
}

} // namespace

const DataKey* SignedInKey() { return Current().key.get(); }

std::vector<const DataKey*> SignedInKeys()
{
    std::vector<const DataKey*> keys;
    if (Current().key)
        keys.push_back(Current().key.get());
    // After changes from K1 to K2 to K3, earlier holds K1, K2 and the result is K3, K2, K1.
    for (auto earlier = Current().earlier.rbegin(); earlier != Current().earlier.rend(); ++earlier)
        keys.push_back(earlier->get());
    return keys;
}

qint64 SignedInAccount() { return Current().account; }

void SetSignedInKey(std::unique_ptr<DataKey> key, qint64 privacyId)
{
    ForgetSignedInKey();
    Current().key = std::move(key);
    Current().account = privacyId;
}

void ReplaceSignedInKey(std::unique_ptr<DataKey> key)
{
    Current().earlier.push_back(std::move(Current().key));
    Current().key = std::move(key);
}

void ForgetSignedInKey()
{
    // Runs while the key and account are still in place; they are cleared only afterwards.
    AtLogoff();
    Current().key.reset();
    Current().earlier.clear();
    Current().account = 0;
}
