#pragma once
// What the journal above the engine does with each handle and connection the
// engine opens. The engine names only these two calls; search/ and
// journal_file/ define them, so no engine file includes theirs.

struct sqlite3;
class Connection;

// The search's SQL function and table, on every handle the engine opens.
// Throws EngineError.
void RegisterSearchFunctions(sqlite3* db);
// A journal Connection::Open has checked and set up: brought up to the
// current schema and made ready for the windows. Throws EngineError.
void OpenJournalContents(Connection& connection);
