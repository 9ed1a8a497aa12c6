#pragma once
#include <QString>

// Which running copy of the program this is, as a text that stays true for
// its whole run and is never given to another process: the computer's boot,
// the process ID and the moment the process started.
QString ThisCopy();
// True while the copy named by id runs; false once it has ended (a crash or a
// power cut included), for an id of an earlier boot, and for an empty id.
bool CopyRunning(const QString& id);
