// The journal's backup: a consistent, checked copy taken while another
// program saves, that never replaces a file.
#include "engine/engine_error.h"
#include "journal_file/backup.h"
#include "support/fixture.h"
#include "support/own_connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Another running program: saves one entry after another, each its own
// transaction, and counts those whose save has returned.
class Saver {
public:
    // The path is captured by copy because the thread may still run after the caller's string is
    // gone. The connection is opened inside the thread, so only that thread uses it.
    explicit Saver(const QString& journal)
        : m_thread([this, journal] {
              OwnConnection db(journal, OwnConnection::Ours);
              while (!m_stop) {
                  const QStringList id =
                      db.Rows(u"INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle) "
                              "VALUES (1, '2002-03-15', '1200', 'Saved') RETURNING EntryID"_s);
                  // Anything but exactly one returned EntryID ends the saving, and that attempt is
                  // not counted.
                  if (id.size() != 1)
                      return;
                  // The id is stored before the count goes up, so whoever sees 20 saves also reads
                  // an id at least as late as the 20th.
                  m_lastSaved = id[0].toLongLong();
                  ++m_saves;
              }
          })
    {
    }
    ~Saver() { Stop(); }
    // May be called twice: the test stops the saver itself and the destructor does so again. The
    // destructor's call matters when a failed check returns early, since destroying a joinable
    // std::thread ends the program.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    qint64 lastSaved() const { return m_lastSaved; }
    int saves() const { return m_saves; }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_lastSaved = 0;
    std::atomic<int> m_saves = 0;
    // Declared last, because members are initialized in this order and the thread uses the flag
    // and counters at once.
    std::thread m_thread;
};

QStringList Leftovers(const QString& folder)
{
    // The names begin with a dot, so without QDir::Hidden the list would be empty even with files
    // left over.
    return QDir(folder).entryList({u".daybrook-backup-*"_s}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void copyWhileAnotherProgramSaves()
    {
        // Each filler description is 1000 random bytes as 2000 hex digits, so 3000 rows come to
        // about 6 MB.
        Fixture f;
        // Several megabytes, so the copy takes many steps.
        f.Exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
               "INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, EntryDescription) "
               "SELECT 1, '2002-03-14', '0900', 'Filler', hex(randomblob(1000)) FROM n"_s);
        QTemporaryDir dest;

        Saver saver(f.journalPath());
        QTRY_VERIFY(saver.saves() >= 20);
        // Read before the copy starts: every save up to this id had returned by then, so the copy
        // must hold it. Later saves may or may not be in it.
        const qint64 acknowledged = saver.lastSaved();
        const int savesBefore = saver.saves();
        const QString copy = BackUpJournal(f.journalPath(), dest.filePath(u"Copy.mdb"_s));
        const int savesDuring = saver.saves() - savesBefore;
        saver.Stop();

        QCOMPARE(copy, dest.filePath(u"Copy.mdb"_s));
        QVERIFY2(savesDuring > 0, "the other program saved nothing while the copy was taken");
        OwnConnection copied(copy, OwnConnection::StockOnly);
        QCOMPARE(copied.Scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        QCOMPARE(copied.Scalar(u"PRAGMA journal_mode"_s).toString(), u"delete"_s);
        // The bound keeps later saves out of both counts: if acknowledged is 3020, entry 3021
        // counts on neither side.
        const QString upToAcknowledged =
            u"SELECT count(*) FROM Entry WHERE EntryID <= %1"_s.arg(acknowledged);
        QCOMPARE(copied.Scalar(upToAcknowledged), f.Scalar(upToAcknowledged));
        QCOMPARE(copied.Scalar(u"SELECT count(*) FROM Entry WHERE EntryTitle = 'Filler'"_s).toInt(),
                 3000);
        // Qt also reports the current user's own rights as ReadUser and WriteUser; with those
        // masked out, only the owner's read and write may remain.
        QCOMPARE(QFile::permissions(copy) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(Leftovers(dest.path()), QStringList());
    }

    // An existing file is never replaced; a folder gets a copy named after
    // the day, and a second one beside it.
    void neverReplacesAFile()
    {
        Fixture f;
        QTemporaryDir dest;
        const QString taken = dest.filePath(u"Taken.mdb"_s);
        {
            QFile file(taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        QVERIFY_THROWS_EXCEPTION(EngineError, BackUpJournal(f.journalPath(), taken));
        QFile file(taken);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "mine"_ba);

        QCOMPARE(BackUpJournal(f.journalPath(), dest.path()),
                 dest.filePath(u"Daybrook-2002-03-15.mdb"_s));
        QCOMPARE(BackUpJournal(f.journalPath(), dest.path()),
                 dest.filePath(u"Daybrook-2002-03-15-2.mdb"_s));
        QCOMPARE(Leftovers(dest.path()), QStringList());
    }

    // A copy that cannot be taken leaves nothing behind.
    void failedCopyLeavesNothing()
    {
        Fixture f;
        QTemporaryDir dest;
        QVERIFY_THROWS_EXCEPTION(EngineError,
                                 BackUpJournal(f.folder() + u"/Missing.mdb"_s, dest.path()));
        // Lists everything, not just the temporary names, so a partial copy under its final name
        // would show too.
        QCOMPARE(
            QDir(dest.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
        // Here the journal is sound and the destination's folder is what is missing.
        QVERIFY_THROWS_EXCEPTION(
            EngineError, BackUpJournal(f.journalPath(), dest.filePath(u"no/such/folder.mdb"_s)));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
