#pragma once
// What the rest of the journal does when a person's key signs in, changes or
// signs out: the one list of those steps (journal_file/sign_in_steps.cpp)
// runs the search's, the row check's and the spelling's parts, so the keys
// call none of them.
#include <QtGlobal>
#include <functional>

class Connection;
class DataKey;

// Runs check, the typed password's check, while other work overlaps it.
void WhileCheckingPassword(Connection& connection, qint64 privacyId,
                           const std::function<void()>& check);
// The person's key has just signed in.
void AfterSignIn(Connection& connection, qint64 privacyId, const DataKey& key);
// A committed password change made key the signed-in one.
void AfterKeyChange(Connection& connection, qint64 privacyId, const DataKey& key);
// Logoff or quit: what was opened or learnt for the person is dropped.
void AtLogoff();
