#include "support/fixture.h"

#include "journal/forms.h"
#include "login/password.h"
#include "platform/clock.h"
#include "platform/program_end.h"
#include "platform/program_folder.h"
#include "store/main_module.h"
#include "store/schema.h"
#include "store/settings.h"
#include "store/sqlite_db.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>
#include <sqlite3.h>

const QDateTime Fixture::kNow(QDate(2002, 3, 15), QTime(14, 5));

Fixture::Fixture()
{
    QVERIFY(m_dir.isValid());
    SetSettingsFilePath(m_dir.filePath(QStringLiteral("Daybrook.conf")));
    SetProgramFolder(m_dir.path());
    CreateEmptyJournal(journalPath(), DatabasePassword());
    ResetMainModule();
    ResetProgramEnded();
    SetFixedNow(kNow);
}

Fixture::~Fixture()
{
    UnloadLoginWindow();
    UnloadJournalWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetMainModule();
    Connection::CloseAll();
    ClearFixedNow();
    // A box nobody expected is a fault of the program under test.
    [&] { QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join(u'\n'))); }();
}

QString Fixture::journalPath() const { return m_dir.filePath(QStringLiteral("Daybrook.mdb")); }

std::shared_ptr<Connection> Fixture::db() const
{
    return Connection::Open(journalPath(), DatabasePassword());
}

qint64 Fixture::Exec(const QString& sql, const QVariantList& params) const
{
    auto connection = db();
    connection->Execute(sql, params);
    return sqlite3_last_insert_rowid(connection->handle());
}

QVariant Fixture::Scalar(const QString& sql, const QVariantList& params) const
{
    auto connection = db();
    Statement statement(*connection, sql, params);
    if (!statement.Step())
        return {};
    sqlite3_stmt* stmt = statement.handle();
    switch (sqlite3_column_type(stmt, 0)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, 0));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, 0);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
}

qint64 Fixture::AddUser(const QString& name, const QString& password) const
{
    return Exec(QStringLiteral("INSERT INTO Privacy(User, Password) VALUES (?, ?)"),
                {name, HashPassword(password)});
}

void SaveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("DAYBROOK_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}
