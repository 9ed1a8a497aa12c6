#include "platform/settings.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString g_path;

const QString kPasswordKey = QStringLiteral("DatabasePassword");
const QString kHelpKey = QStringLiteral("HelpFile");
const QString kNoticeKey = QStringLiteral("FirstStartNoticeShownFor");
const QString kJournalKey = QStringLiteral("Journal");

// The file is made owner-only before anything is written to it; QSettings
// keeps the permissions of the file it replaces.
std::unique_ptr<QSettings> OpenSettings()
{
    const QString path = SettingsFilePath();
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Writes the default the first time, so the user can see where to change it.
QString ReadOrDefault(const QString& key, const QString& fallback)
{
    auto settings = OpenSettings();
    if (!settings->contains(key)) {
        settings->setValue(key, fallback);
        settings->sync();
    }
    return settings->value(key).toString();
}

} // namespace

QString SettingsFilePath()
{
    if (!g_path.isEmpty())
        return g_path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Daybrook/Daybrook.conf");
}

void SetSettingsFilePath(const QString& path) { g_path = path; }

QString DatabasePassword()
{
    // Read once per settings file: every data control asks for it when it opens.
    static QString readFrom;
    static QString password;
    const QString path = SettingsFilePath();
    if (path != readFrom) {
        password = ReadOrDefault(kPasswordKey, QString::fromLatin1(kDefaultDatabasePassword));
        readFrom = path;
    }
    return password;
}

QString HelpFilePath()
{
    // Not written back: the default follows the program when it moves.
    return OpenSettings()
        ->value(kHelpKey, ProgramFile(QStringLiteral("help/Daybrook.html")))
        .toString();
}

QString JournalSetting() { return OpenSettings()->value(kJournalKey).toString(); }

bool FirstStartNoticeDue(const QString& journalFileId)
{
    return OpenSettings()->value(kNoticeKey).toString() != journalFileId;
}

void MarkFirstStartNoticeShown(const QString& journalFileId)
{
    auto settings = OpenSettings();
    settings->setValue(kNoticeKey, journalFileId);
    settings->sync();
}
