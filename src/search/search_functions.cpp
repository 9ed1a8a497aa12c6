#include "search/search_functions.h"

#include "engine/sqlite_db.h"
#include "search/entries_like_table.h"
#include "search/opened_texts.h"

#include <sqlite3.h>

namespace {

void RegisterSearchFunctions(sqlite3* db)
{
    // Not deterministic: it reads the opened texts, which change with every save.
    if (sqlite3_create_function(db, "EntryWordsLike", 2, SQLITE_UTF8, nullptr,
                                EntryWordsLikeFunction, nullptr, nullptr) != SQLITE_OK)
        FailOn(db);
    DeclareEntriesLikeTable(db);
}

} // namespace

void AddSearchFunctions() { AddHandleSetUp(RegisterSearchFunctions); }
