#pragma once
#include <QFile>
#include <QString>

// Files and folders that hold a person's words in clear (exports, PDFs) are
// the owner's alone from the moment they exist: another member of the
// computer watching the folder never finds one open to them, not even
// before its first byte.

// Makes the folder and every missing folder above it, each owner-only;
// true when the folder is there afterwards. Folders already there are left
// as they are.
bool MakePrivateFolder(const QString& path);

// Creates file's named file, owner-only, failing when it exists.
bool CreatePrivateFile(QFile& file);
