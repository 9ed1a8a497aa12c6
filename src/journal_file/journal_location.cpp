#include "journal_file/journal_location.h"

#include "engine/engine_error.h"
#include "platform/program_folder.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString g_option;
QString g_shared;
QString g_made;

const QString kJournalName = QStringLiteral("Daybrook.mdb");

// The chosen journal; the shared one only for members of its group.
QString ReachableJournal(const JournalPlaces& places)
{
    const QString path = ChooseJournal(places);
    if (path == places.shared && !QFileInfo(path).isReadable())
        throw EngineError(
            QStringLiteral("Only members of the daybrook group can open the journal that "
                           "everyone on this computer shares, '%1'. Ask whoever looks after the "
                           "computer to add you (sudo adduser NAME daybrook), then sign in to "
                           "the computer again.")
                .arg(path));
    return path;
}

} // namespace

QString ChooseJournal(const JournalPlaces& places)
{
    for (const QString& chosen : {places.option, places.setting})
        if (!chosen.isEmpty())
            return chosen;
    if (QFileInfo::exists(places.besideProgram))
        return places.besideProgram;
    // Its folder, made by the package, can be seen by those who may not see
    // into it: they are told to join the group rather than given a journal
    // of their own that they would lose sight of once they join.
    if (QFileInfo::exists(QFileInfo(places.shared).absolutePath()))
        return places.shared;
    return places.personal;
}

JournalPlaces ThisRunsJournalPlaces()
{
    return {
        g_option,
        JournalSetting(),
        QDir(ProgramFolder()).filePath(kJournalName),
        g_shared.isEmpty() ? QStringLiteral(DAYBROOK_SHARED_JOURNAL) : g_shared,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/Daybrook/") + kJournalName,
        ProgramFile(QStringLiteral("empty-journal.mdb")),
    };
}

QString JournalPath() { return ReachableJournal(ThisRunsJournalPlaces()); }

void SetJournalOption(const QString& path)
{
    g_option = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void SetSharedJournal(const QString& path) { g_shared = path; }

QString ProvideJournal(const JournalPlaces& places)
{
    const QString path = ReachableJournal(places);
    if (path != places.personal || QFileInfo::exists(path))
        return path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw EngineError(QStringLiteral("Cannot make the folder '%1'.").arg(folder));
    // The copy keeps the empty journal's own making; the program never makes
    // one from nothing.
    QFile emptyJournal(places.emptyJournal);
    if (!emptyJournal.copy(path))
        throw EngineError(QStringLiteral("Cannot copy the empty journal '%1' to '%2': %3")
                              .arg(places.emptyJournal, path, emptyJournal.errorString()));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    g_made = path;
    return path;
}

bool TakeNewJournal(const QString& path)
{
    if (g_made.isEmpty() || g_made != path)
        return false;
    g_made.clear();
    return true;
}
