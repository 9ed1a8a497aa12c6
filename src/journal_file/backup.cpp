#include "journal_file/backup.h"

#include "engine/engine_error.h"
#include "engine/sqlite_db.h"
#include "platform/clock.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// About a megabyte of a journal with SQLite's usual page size.
constexpr int kPagesPerStep = 256;
// A save by another program makes the copy start again. After a few such
// restarts the rest is copied in one step: with the journal's write-ahead
// log, saves go on beside it all the same.
constexpr int kRestartsBeforeOneStep = 3;

[[noreturn]] void FailAlreadyThere(const QString& path)
{
    throw EngineError(QStringLiteral("'%1' already exists; it is left as it is.").arg(path));
}

[[noreturn]] void FailWithErrno(const QString& what)
{
    throw EngineError(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

// The copy under a name of its own in the destination folder until it is
// checked and placed; removed if it never is.
class PartFile {
public:
    explicit PartFile(const QString& folder)
        : m_path(QDir(folder).filePath(QStringLiteral(".daybrook-backup-XXXXXX")).toLocal8Bit())
    {
        const int fd = mkstemp(m_path.data());
        if (fd < 0)
            FailWithErrno(QStringLiteral("Cannot write in '%1'").arg(folder));
        close(fd);
    }
    ~PartFile()
    {
        if (!m_placed)
            unlink(m_path.constData());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    QString path() const { return QString::fromLocal8Bit(m_path); }

    // Gives the copy its name unless a file has it; false then.
    bool PlaceAs(const QString& name)
    {
        const QByteArray target = name.toLocal8Bit();
        if (renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, target.constData(),
                      RENAME_NOREPLACE) == 0)
            return m_placed = true;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system that cannot rename without replacing: a hard
            // link never replaces either.
            if (link(m_path.constData(), target.constData()) == 0) {
                unlink(m_path.constData());
                return m_placed = true;
            }
        }
        if (errno == EEXIST)
            return false;
        FailWithErrno(QStringLiteral("Cannot name the copy '%1'").arg(name));
    }

private:
    QByteArray m_path;
    bool m_placed = false;
};

void CopyPages(const Connection& source, const Connection& copy)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
    if (!backup)
        copy.Fail();
    int pages = kPagesPerStep;
    int restarts = 0;
    int lastRemaining = INT_MAX;
    while (sqlite3_backup_step(backup, pages) == SQLITE_OK) {
        const int remaining = sqlite3_backup_remaining(backup);
        if (remaining >= lastRemaining && ++restarts == kRestartsBeforeOneStep)
            pages = -1;
        lastRemaining = remaining;
    }
    // Reports the fault of any step, if there was one.
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        copy.Fail();
}

void CheckCopy(const Connection& copy)
{
    Statement check(copy, QStringLiteral("PRAGMA integrity_check"));
    QStringList faults;
    while (check.Step())
        if (const QString line = check.Text(0); line != u"ok")
            faults << line;
    if (!faults.isEmpty())
        throw EngineError(QStringLiteral("The copy failed SQLite's integrity check: ") +
                          faults.join(QStringLiteral("; ")));
}

QString DatedName(const QDir& folder, int number)
{
    const QString stem = QStringLiteral("Daybrook-") + Today().toString(Qt::ISODate);
    return folder.filePath(number == 1 ? stem + QStringLiteral(".mdb")
                                       : QStringLiteral("%1-%2.mdb").arg(stem).arg(number));
}

} // namespace

QString BackUpJournal(const QString& journal, const QString& dest)
{
    const QFileInfo target(dest);
    const bool intoFolder = target.isDir();
    if (!intoFolder && target.exists())
        FailAlreadyThere(dest);

    PartFile part(intoFolder ? target.absoluteFilePath() : target.absolutePath());
    {
        const auto source = Connection::OpenForCopy(journal);
        const auto copy = Connection::OpenForCopy(part.path());
        CopyPages(*source, *copy);
        // One file without a write-ahead log, so it opens from read-only media.
        copy->ExecuteScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        CheckCopy(*copy);
    }

    if (!intoFolder) {
        if (!part.PlaceAs(target.absoluteFilePath()))
            FailAlreadyThere(dest);
        return target.absoluteFilePath();
    }
    for (int number = 1;; ++number)
        if (const QString name = DatedName(QDir(target.absoluteFilePath()), number);
            part.PlaceAs(name))
            return name;
}
