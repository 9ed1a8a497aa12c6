#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

bool MakePrivateFolder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.isDir())
        return true;
    const QString above = folder.absolutePath();
    if (above == folder.absoluteFilePath() || !MakePrivateFolder(above))
        return false;
    // Made with the mode, not narrowed after: no moment in which others may look in.
    return QDir().mkdir(folder.absoluteFilePath(), kOwnerOnly | QFile::ExeOwner) ||
           QFileInfo(path).isDir();
}

bool CreatePrivateFile(QFile& file)
{
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}
