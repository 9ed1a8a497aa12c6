#pragma once
// What the search above the engine does with each handle the engine opens.
// The engine names only this call; search/ defines it, so no engine file
// includes the search's.

struct sqlite3;

// The search's SQL function and table, on every handle the engine opens.
// Throws EngineError.
void RegisterSearchFunctions(sqlite3* db);
