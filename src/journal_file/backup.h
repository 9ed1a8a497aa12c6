#pragma once
#include <QString>

// Copies the journal while running programs may save to it, and returns the
// path of the copy. SQLite's online backup copies it a few pages at a time,
// so a save waits at most for one step; the copy is then checked with
// SQLite's integrity check. dest is the path of a new file, or a folder
// where the copy is named after today's date. An existing file is never
// replaced. Throws EngineError.
QString BackUpJournal(const QString& journal, const QString& dest);
