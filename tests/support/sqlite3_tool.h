#pragma once
#include <QString>

// The stock sqlite3 program, with no code of ours, run on a journal.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};
ToolRun Sqlite3(const QString& journal, const QString& sql);
