#pragma once
#include <QString>

// The folder the program runs from. Tests point it at a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// A file the program brings along (its help, the empty journal): beside the
// program in a build folder or a portable copy, else in the data folder of
// an install (share/daybrook beside the program's bin folder) where there
// is one. A file missing from both is named where the program runs from.
QString ProgramFile(const QString& relativePath);
