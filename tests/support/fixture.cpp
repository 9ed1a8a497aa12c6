/*
 * Builds a freshly started program around one folder for a test and takes it down again. Both
 * constructors name the settings file and then call Start(), which turns process-wide state such
 * as the program folder, shared journal, clock and forms towards that folder. The destructor
 * unloads the windows first and closes the connections afterwards. The data helpers reach the
 * journal through db(), the program's own way in, while OwnConnection is used just once, to
 * prepare the template that the first constructor copies.
 */
#include "support/fixture.h"

#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/help.h"
#include "controls/printers.h"
#include "controls/program_end.h"
#include "crypto/password.h"
#include "crypto/sealing.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal/frm_journal.h"
#include "journal_file/journal_location.h"
#include "journal_file/journal_opening.h"
#include "journal_file/schema.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/row_seals.h"
#include "support/own_connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>
#include <sodium.h>
#include <sqlite3.h>

const QDateTime Fixture::kNow(QDate(2002, 3, 15), QTime(14, 5));

namespace {

// A hash the program checks like any other, made with the smallest work
// factor. Checking one the program made takes a tenth of a second by design,
// and nearly every test opens the journal and signs someone in; the
// program's own hashes are tested where it makes them.
QString QuickHash(const QString& secret)
{
    const QByteArray utf8 = secret.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // sodium_init() returns 1 when the library is already set up, so only a negative result is a
    // failure. The string made here carries its own salt and cost, so whoever checks it reads the
    // small work factor out of it.
    if (sodium_init() < 0 ||
        crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        qFatal("cannot hash a password");
    return QString::fromLatin1(out);
}

// The empty journal is made once per test program and copied for each test.
QString EmptyJournal()
{
    // Declared before path because the lambda below writes into it. Being static, the folder stays
    // until the test program ends, so each Fixture can copy from it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString made = dir.filePath(QStringLiteral("Empty.mdb"));
        CreateEmptyJournal(made, DatabasePassword());
        // Replaces the stored hash with a quick one of the same password, so the journal still
        // opens with DatabasePassword(). The temporary connection is closed at the end of this
        // statement, before the file is copied.
        const QString error =
            OwnConnection(made, OwnConnection::StockOnly)
                .Exec(QStringLiteral("UPDATE DaybrookFile SET PasswordHash = '%1'")
                          .arg(QuickHash(DatabasePassword())));
        if (!error.isEmpty())
            qFatal("cannot prepare the empty journal: %s", qPrintable(error));
        return made;
    }();
    return path;
}

} // namespace

// Holding the temporary folder in m_dir ties its removal to this object. QVERIFY returns from the
// constructor on failure, so Start() is reached only with a journal in place.
Fixture::Fixture() : m_dir(std::in_place)
{
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
    SetSettingsFilePath(QDir(m_folder).filePath(QStringLiteral("Daybrook.conf")));
    QVERIFY(QFile::copy(EmptyJournal(), journalPath()));
    Start();
}

// Leaves m_dir empty, so nothing is deleted afterwards, and copies no journal: the folder must
// already hold one.
Fixture::Fixture(const QString& folder) : m_folder(folder)
{
    SetSettingsFilePath(QDir(m_folder).filePath(QStringLiteral("Daybrook.conf")));
    Start();
}

void Fixture::Start()
{
    SetProgramFolder(m_folder);
    // Nothing of the computer's or the user's own journals is reached.
    SetSharedJournal(QDir(m_folder).filePath(QStringLiteral("shared/Daybrook.mdb")));
    // This is set for the whole process and not put back, so it names the folder of the latest
    // Fixture.
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(m_folder).filePath(QStringLiteral("data"))));
    // Tests in one program share these variables, so whatever an earlier test left in them is
    // cleared before the forms are registered.
    ResetMainModule();
    ResetProgramEnded();
    SetFixedNow(kNow);
    // Keys wrapped here are as quick to open as the hashes above.
    SetKeyDerivationCost(KeyDerivationCost::Minimum);
    SetTestPrinters({});
    SetPdfFolder(m_folder);
    ResetHelp();
    // The type made for each key must be the one that the window functions at the end of this file
    // cast to, as static_cast does not check it.
    RegisterForm(kLoginForm, [] { return new frmLogin; });
    RegisterForm(kJournalForm, [] { return new frmJournal; });
    RegisterForm(kUserForm, [] { return new frmUser; });
}

Fixture::~Fixture()
{
    UnloadForm(kLoginForm);
    UnloadForm(kJournalForm);
    UnloadForm(kUserForm);
    // Objects given to deleteLater() normally wait for the event loop. Sending their events here
    // destroys them now, while the signed-in key, the shared variables and the connections are
    // still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForgetSignedInKey();
    ResetMainModule();
    Connection::CloseAll();
    ClearFixedNow();
    // A box nobody expected is a fault of the program under test.
    [&] { QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join(u'\n'))); }();
}

QString Fixture::journalPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("Daybrook.mdb"));
}

std::shared_ptr<Connection> Fixture::db() const
{
    return OpenJournal(journalPath(), DatabasePassword());
}

qint64 Fixture::Exec(const QString& sql, const QVariantList& params) const
{
    auto connection = db();
    connection->Execute(sql, params);
    // SQLite keeps this number per connection, so the statement and the question must use the same
    // one. After a statement that inserts nothing it is left from an earlier insert, which is why
    // AddReturningUser() returns the id it got from AddUser().
    return sqlite3_last_insert_rowid(connection->handle());
}

QVariant Fixture::Scalar(const QString& sql, const QVariantList& params) const
{
    // Declared before the statement so that it is released after it. The column is read straight
    // from SQLite, so a sealed value comes back as stored, unlike in Opened() and Find().
    auto connection = db();
    Statement statement(*connection, sql, params);
    if (!statement.Step())
        return {};
    return ColumnValue(statement.handle(), 0);
}

QVariantList Fixture::Opened(const QString& sql, const QVariantList& params) const
{
    const auto rs = Recordset::Open(db(), sql, params);
    QVariantList values;
    for (int row = 0; row < rs->RecordCount(); ++row)
        values << rs->Value(row, 0);
    return values;
}

QVariant Fixture::Find(const QString& sql, const QString& condition, const QVariant& value,
                       const QString& column) const
{
    const auto rs = Recordset::Open(db(), sql);
    rs->FindFirst(condition, value);
    return rs->NoMatch() ? QVariant() : rs->Fields(column).Value();
}

qint64 Fixture::AddUser(const QString& name, const QString& password) const
{
    // The other columns take the table's defaults; AddReturningUser() sets LastDate in a second
    // step.
    return Exec(QStringLiteral("INSERT INTO Privacy(User, Password) VALUES (?, ?)"),
                {name, QuickHash(password)});
}

void Fixture::Unlock(qint64 user, const QString& password) const
{
    // A failure is recorded and returns from this method only, so the calling test runs on unless
    // it checks for itself.
    QVERIFY(UnlockAccount(*db(), user, password));
}

qint64 Fixture::AddReturningUser(const QString& name, const QString& password) const
{
    const qint64 user = AddUser(name, password);
    // 1 March is two weeks before the fixed clock's 15 March, so the last visit lies in the past.
    Exec(QStringLiteral("UPDATE Privacy SET LastDate='2002-03-01' WHERE PrivacyID=?"), {user});
    return user;
}

void SaveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("DAYBROOK_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

qint64 Fixture::AddEntry(qint64 user, const QDate& date, const QString& time, const QString& title,
                         qint64 person, qint64 category) const
{
    // The title is also put into the RTF text as it is: Walk gives a paragraph reading Text of
    // Walk. Backslashes and braces in a title would act as RTF markup there.
    const qint64 entry =
        Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                            "EntryDescription, EntryPersonID, EntryCatID, PRating, ERating, "
                            "IRating, EntryLock) VALUES (?, ?, ?, ?, ?, ?, ?, 5, 5, 5, 0)"),
             {user, date, time, title,
              QStringLiteral("{\\rtf1\\ansi Text of ") + title + QStringLiteral("\\par }"), person,
              category});
    // Only the signed-in user's own row can be sealed with the key at hand; for anyone else the
    // words stay plain. The insert comes first because sealing needs the row's id.
    if (SignedInKey() && SignedInAccount() == user)
        SealRow(*db(), *SignedInKey(), u"Entry", entry);
    return entry;
}

frmJournal* Fixture::SignIn(const QString& name, const QString& password)
{
    // A login window that is already loaded is used again, so a test can try a second password in
    // the same window.
    frmLogin* login = LoginWindow() ? LoginWindow() : ShowLoginWindow();
    login->dbcboUser->setText(name);
    TypeAndEnter(login->txtPassword, password);
    // A journal window that is loaded but hidden counts as not signed in.
    return JournalWindow() && JournalWindow()->isVisible() ? JournalWindow() : nullptr;
}

bool Fixture::FilesContain(const QByteArray& text) const
{
    // Recent changes can lie in the write-ahead log alone until SQLite moves them into the journal
    // file. A file that cannot be opened, such as a log that does not exist, is passed over.
    for (const QString& path : {journalPath(), journalPath() + QStringLiteral("-wal")}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

frmLogin* ShowLoginWindow() { return static_cast<frmLogin*>(ShowForm(kLoginForm)); }

frmLogin* LoginWindow() { return static_cast<frmLogin*>(LoadedForm(kLoginForm)); }

frmJournal* JournalWindow() { return static_cast<frmJournal*>(LoadedForm(kJournalForm)); }

frmUser* UserWindow() { return static_cast<frmUser*>(LoadedForm(kUserForm)); }

void TypeAndEnter(QLineEdit* box, const QString& text)
{
    // Replaces whatever the box held in one go; only Enter arrives as a key event.
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}
