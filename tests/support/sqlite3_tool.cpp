/*
 * Runs the sqlite3 program found on the search path and collects its exit code and trimmed output.
 */
#include "support/sqlite3_tool.h"

#include <QProcess>
#include <QStandardPaths>

ToolRun Sqlite3(const QString& journal, const QString& sql)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                  {QStringLiteral("-bail"), journal, sql});
    ToolRun run;
    // A run that times out or crashes keeps exitCode at -1 and both texts empty.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}
