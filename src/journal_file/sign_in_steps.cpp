/*
 * Ties the moments around an account's password to what is kept in memory for that person: lookups
 * are read ahead during the check, texts are opened once the key is known, and both are followed
 * by forgetting at logoff.
 */
#include "privacy/sign_in_steps.h"

#include "engine/sqlite_db.h"
#include "journal_file/deletion.h"
#include "platform/spell_checker.h"
#include "privacy/row_seals.h"
#include "search/entry_search.h"
#include "search/opened_texts.h"

void WhileCheckingPassword(Connection& connection, qint64 privacyId,
                           const std::function<void()>& check)
{
    // Lives until the function returns, so it spans the whole of check(), even one that throws.
    const EntryLookupsReadAhead readAhead(connection, privacyId);
    check();
}

void AfterSignIn(Connection& connection, qint64 privacyId, const DataKey& key)
{
    StartOpeningTexts(connection.path(), privacyId, key);
}

void AfterKeyChange(Connection& connection, qint64 privacyId, const DataKey& key)
{
    // Forgotten before the new start; the other order would throw away what the new key opens.
    ForgetOpenedTexts();
    StartOpeningTexts(connection.path(), privacyId, key);
    // The old sealed copies leave the file and its log as deleted words do.
    PurgeDeleted(connection);
}

void AtLogoff()
{
    ForgetOpenedTexts();
    ForgetRowCheck();
    SpellChecker::Shared().ForgetPerson();
}
