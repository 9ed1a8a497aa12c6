#pragma once
#include <QString>

// The folder the program runs from: the journal file lies there. Tests point
// it at a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
