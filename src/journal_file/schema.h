#pragma once
#include <QString>

class Connection;

// Makes an empty journal at path: the four tables and their seed rows,
// protected by the database password. Refuses to touch an existing file, and
// leaves nothing at path when the making fails. Throws EngineError.
void CreateEmptyJournal(const QString& path, const QString& databasePassword);

// Converts, once and in one transaction, a journal whose text columns name
// the collation JETTEXT, which only this program had, to the schema of
// today: every table rebuilt with NOCASE, every row and counter kept.
void UpgradeJournal(Connection& db);
