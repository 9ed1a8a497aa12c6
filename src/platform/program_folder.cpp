#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString g_folder;
}

QString ProgramFolder()
{
    return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
}

void SetProgramFolder(const QString& folder) { g_folder = folder; }

QString ProgramFile(const QString& relativePath)
{
    const QDir folder(ProgramFolder());
    const QString beside = folder.filePath(relativePath);
    // The data folder as the build's install layout places it, relative to
    // the program's folder, so an install under any prefix finds it.
    const QDir installed(
        QDir::cleanPath(folder.filePath(QStringLiteral(DAYBROOK_DATA_FROM_PROGRAM))));
    if (QFileInfo::exists(beside) || !installed.exists())
        return beside;
    return installed.filePath(relativePath);
}
