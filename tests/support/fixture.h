#pragma once
#include "support/scripted_msgbox.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>
#include <optional>

class Connection;
class QLineEdit;
class QWidget;
class frmJournal;
class frmLogin;
class frmUser;

// The program's windows as the tests reach them (see controls/forms.h).
frmLogin* ShowLoginWindow();
frmLogin* LoginWindow();     // nullptr when not loaded
frmJournal* JournalWindow(); // nullptr when not loaded
frmUser* UserWindow();       // the confirmation window, nullptr when not loaded

// Types text into a box and presses and releases Enter there.
void TypeAndEnter(QLineEdit* box, const QString& text);

// A fresh program for one test: its own folder with a copy of an empty
// journal made by the journal maker (and its own places for the shared and
// the personal journal), its own settings file, a fixed clock
// (Friday 15 March 2002, 14:05) and scripted message boxes. The shared
// variables are back at their start values. The journal's password hash, and
// those of the users added here, are quick to check (see fixture.cpp).
class Fixture {
public:
    Fixture();
    // The program started on the journal and settings that another
    // process's Fixture made in folder, which stays as it is afterwards.
    explicit Fixture(const QString& folder);
    ~Fixture();

    QString folder() const { return m_folder; }
    QString journalPath() const;
    std::shared_ptr<Connection> db() const;
    // Runs one statement of ours against the journal; returns the last row id.
    qint64 Exec(const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row, or an invalid QVariant.
    QVariant Scalar(const QString& sql, const QVariantList& params = {}) const;
    // The first column of every row as the program reads it: through a
    // record set, so sealed words are opened with the signed-in key.
    QVariantList Opened(const QString& sql, const QVariantList& params = {}) const;
    // The column of the first row of sql whose condition ("Name = ?") holds
    // value, as the program reads it (sealed words opened); invalid if none.
    QVariant Find(const QString& sql, const QString& condition, const QVariant& value,
                  const QString& column) const;
    // Adds an account with a hashed password; returns its PrivacyID.
    qint64 AddUser(const QString& name, const QString& password) const;
    // Makes the account's key the signed-in one, as signing in does (its
    // plain words sealed), without the windows.
    void Unlock(qint64 user, const QString& password) const;
    // The same for someone who has signed in before (no first-login guidance).
    qint64 AddReturningUser(const QString& name, const QString& password) const;
    // Adds an entry of the user's, its words plain, as the user's own row
    // when they are signed in; returns its EntryID.
    qint64 AddEntry(qint64 user, const QDate& date, const QString& time, const QString& title,
                    qint64 person = 0, qint64 category = 0) const;

    // Starts the program (the login window) and signs the name in with the
    // password typed and Enter pressed. The journal window, or nullptr.
    frmJournal* SignIn(const QString& name, const QString& password);

    // True when the bytes of the journal file or of its write-ahead log hold
    // text anywhere (read as they lie on disk, with the journal still open).
    bool FilesContain(const QByteArray& text) const;

    ScriptedMsgBox boxes;
    static const QDateTime kNow;

private:
    void Start();
    std::optional<QTemporaryDir> m_dir;
    QString m_folder;
};

// Saves a window's picture for a person to look at (DAYBROOK_SHOTS folder).
void SaveShot(QWidget* window, const QString& name);
