/*
 * Stores each person's own dictionary words and passes them to the shared spelling checker. Both
 * loading and storing go through a record set limited to one PrivacyID, so sealing and opening
 * happen there and not here.
 */
#include "privacy/personal_words.h"

#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "platform/settings.h"
#include "platform/spell_checker.h"
#include "privacy/sealed_columns.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::shared_ptr<Recordset> OpenWords(qint64 privacyId)
{
    return Recordset::Open(
        Connection::Open(gDatabasePath, DatabasePassword()),
        u"SELECT PersonalWordID, PrivacyID, Word FROM PersonalWord WHERE PrivacyID=?"_s,
        {privacyId});
}

} // namespace

void AddPersonalWordSchema(Connection& connection)
{
    // AUTOINCREMENT keeps the ID of a deleted word from being given to a later one.
    connection.ExecuteScript(
        u"CREATE TABLE IF NOT EXISTS PersonalWord (PersonalWordID INTEGER PRIMARY KEY "
        u"AUTOINCREMENT, PrivacyID LONG NOT NULL, Word TEXT);"
        u"CREATE INDEX IF NOT EXISTS PersonalWordOwner ON PersonalWord (PrivacyID);"_s);
}

void LoadPersonalWords(qint64 privacyId)
{
    const auto words = OpenWords(privacyId);
    QStringList list;
    for (int row = 0; row < words->RecordCount(); ++row) {
        const QString word = words->Value(row, words->FieldIndex(u"Word"_s)).toString();
        // A word that could not be opened reads as this placeholder, which must not be taught to
        // the checker as a word.
        if (word != UnopenedText())
            list.append(word);
    }
    words->Close();
    SpellChecker::Shared().SetPersonalWords(list);
}

void StorePersonalWord(qint64 privacyId, const QString& word)
{
    const auto words = OpenWords(privacyId);
    words->AddNew();
    words->Fields(u"PrivacyID"_s).setValue(privacyId);
    words->Fields(u"Word"_s).setValue(word);
    // The row is written before the checker hears of the word, so a write that throws leaves the
    // checker as it was.
    words->Update();
    words->Close();
    SpellChecker::Shared().AddPersonalWord(word);
}
