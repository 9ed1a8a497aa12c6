#pragma once
#include <QString>
#include <memory>

class Connection;

// The journal at path as the program and its tools use it: the engine's
// connection (checked, shared per file and password) with the search's
// functions on its handles and the person's sealing in its record sets,
// brought up to the current schema and made ready for the windows, once for
// each connection. The login window opens it so before its list's data
// control names the file, so every data control finds it readied. Throws
// EngineError.
std::shared_ptr<Connection> OpenJournal(const QString& path, const QString& password);
