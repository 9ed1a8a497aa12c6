#include "platform/running_copy.h"

#include <QFile>
#include <QStringList>
#include <unistd.h>

namespace {

QString BootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll().trimmed());
}

// The process's start, in clock ticks after the boot (field 22 of its stat;
// the name before it may hold blanks, so fields are counted after it).
QString StartOf(const QString& pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

} // namespace

QString ThisCopy()
{
    static const QString id = [] {
        const QString pid = QString::number(::getpid());
        return BootId() + u'/' + pid + u'/' + StartOf(pid);
    }();
    return id;
}

bool CopyRunning(const QString& id)
{
    const QStringList parts = id.split(u'/');
    if (parts.size() != 3 || parts[0].isEmpty() || parts[2].isEmpty())
        return false;
    bool number = false;
    parts[1].toLongLong(&number);
    return number && parts[0] == BootId() && StartOf(parts[1]) == parts[2];
}
