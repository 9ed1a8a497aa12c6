/*
 * Decides which journal this run uses and makes a personal one that is not there yet.
 * ThisRunsJournalPlaces gathers the candidates, ChooseJournal picks among them and ProvideJournal
 * adds the copying. SetJournalOption has to run first, as the option is read afresh at each call.
 */
#include "store/journal_location.h"

#include "platform/program_folder.h"
#include "store/engine_error.h"
#include "store/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString g_option;

const QString kJournalName = QStringLiteral("Daybrook.mdb");

} // namespace

QString ChooseJournal(const JournalPlaces& places)
{
    // A path the user named is taken even when no such file exists, so a mistyped one does not
    // quietly open another journal.
    for (const QString& chosen : {places.option, places.setting})
        if (!chosen.isEmpty())
            return chosen;
    for (const QString& found : {places.besideProgram, places.shared})
        if (QFileInfo::exists(found))
            return found;
    return places.personal;
}

JournalPlaces ThisRunsJournalPlaces()
{
    return {
        g_option,
        JournalSetting(),
        QDir(ProgramFolder()).filePath(kJournalName),
        QStringLiteral(DAYBROOK_SHARED_JOURNAL),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/Daybrook/") + kJournalName,
        ProgramFile(QStringLiteral("empty-journal.mdb")),
    };
}

QString JournalPath() { return ChooseJournal(ThisRunsJournalPlaces()); }

void SetJournalOption(const QString& path)
{
    // Made absolute at once, so a later change of working folder does not move it.
    g_option = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString ProvideJournal(const JournalPlaces& places)
{
    const QString path = ChooseJournal(places);
    // A missing file is made only at the personal place.
    if (path != places.personal || QFileInfo::exists(path))
        return path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw EngineError(QStringLiteral("Cannot make the folder '%1'.").arg(folder));
    // The copy keeps the empty journal's own making; the program never makes
    // one from nothing.
    QFile emptyJournal(places.emptyJournal);
    // QFile::copy does not overwrite, so a journal that has appeared there meanwhile is kept.
    if (!emptyJournal.copy(path))
        throw EngineError(QStringLiteral("Cannot copy the empty journal '%1' to '%2': %3")
                              .arg(places.emptyJournal, path, emptyJournal.errorString()));
    // The copy takes over the empty journal's permissions, which need not let the owner write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}
