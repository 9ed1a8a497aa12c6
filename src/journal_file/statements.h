#pragma once
#include <QDate>
#include <QString>

// The journal's fixed statements (their numbers in the comments). Where a
// statement ends in a number (a PrivacyID or an EntryID) it is given as
// value; the number always comes from the database or the shared variables,
// never from typed text.
enum class Query {
    LoginList = 1,                  // 1: all accounts by name
    UserRow = 2,                    // 2: the signed-in user's Privacy row
    UserRowForNotice = 3,           // 3: the same, when the security notice is cleared
    ActivePeople = 4,               // 4
    InactivePeople = 5,             // 5
    ActiveCategories = 6,           // 6
    InactiveCategories = 7,         // 7
    ActivePeopleAndNone = 8,        // 8: with the shared "None" row, for Lookup
    InactivePeopleAndNone = 9,      // 9
    ActiveCategoriesAndNone = 10,   // 10
    InactiveCategoriesAndNone = 11, // 11
    AllPeople = 12,                 // 12: all the user's people
    AllCategories = 13,             // 13
    OneEntry = 14,                  // 14: one entry by EntryID
    AllEntries = 15,                // 15: all the user's entries
};
QString FixedStatement(Query query, qint64 value = 0);

// Statement 16: the user's last entry dated up to today.
QString LastEntryStatement(qint64 privacyId, const QDate& today);

// The Lookup list's statement up to its search condition, which follows;
// the entries are read by the index that suits the condition.
QString LookupListStatement(qint64 privacyId, bool fewEntriesNamed);
