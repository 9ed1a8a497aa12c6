#pragma once
#include <QString>

// Makes an empty journal at path: the four tables and their seed rows,
// protected by the database password. Refuses to touch an existing file.
// Throws EngineError.
void CreateEmptyJournal(const QString& path, const QString& databasePassword);
