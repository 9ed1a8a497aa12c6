#pragma once
#include <QString>

class Connection;

// The words each person added to their own dictionary ("Add to My
// Dictionary"), kept in table PersonalWord with the word sealed, so they
// follow the journal file and are read only by their owner.

// Adds the PersonalWord table where it is missing.
void AddPersonalWordSchema(Connection& connection);

// Hands the signed-in person's words to the spelling checker (at sign-in).
void LoadPersonalWords(qint64 privacyId);

// Keeps a word for the person and has the checker take it at once.
void StorePersonalWord(qint64 privacyId, const QString& word);
