#pragma once
#include <QString>

// The program's own settings, kept in an owner-only file in the user's
// configuration folder. The database password is never logged or shown.
QString DatabasePassword();
QString HelpFilePath();
// A journal of the user's choosing, or empty; never written by the program.
QString JournalSetting();
// The first-start notice is shown once for each newly delivered journal file.
bool FirstStartNoticeDue(const QString& journalFileId);
void MarkFirstStartNoticeShown(const QString& journalFileId);

// The settings file's path; tests point it at a folder of their own.
QString SettingsFilePath();
void SetSettingsFilePath(const QString& path);

inline constexpr char kDefaultDatabasePassword[] = "K781Tq250Rb3";
