// A deletion never waits for a reader of the journal: the window goes on,
// and the deleted words leave the file and its log once the reader lets go.
#include "engine/sqlite_db.h"
#include "journal_file/deletion.h"
#include "support/fixture.h"

#include <QtTest>
#include <sqlite3.h>

class TestDeletion : public QObject {
    Q_OBJECT

private slots:
    void purgeWaitsForNoReader()
    {
        Fixture f;
        const qint64 user = f.AddUser(QStringLiteral("Owner"), QStringLiteral("pw"));
        const QByteArray word = "Quixotically";
        const qint64 entry =
            f.AddEntry(user, QDate(2002, 3, 1), QStringLiteral("1200"), QString::fromLatin1(word));
        QVERIFY(f.db()->Checkpoint());

        // Another running copy, in the middle of reading.
        sqlite3* reader = nullptr;
        QCOMPARE(sqlite3_open_v2(f.journalPath().toUtf8().constData(), &reader,
                                 SQLITE_OPEN_READONLY, nullptr),
                 SQLITE_OK);
        QCOMPARE(
            sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Entry;", nullptr, nullptr, nullptr),
            SQLITE_OK);

        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {entry});
        PurgeDeleted(*f.db());
        QVERIFY(PurgePending());
        QVERIFY(f.FilesContain(word)); // the reader still may read it

        QCOMPARE(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(reader);
        QTRY_VERIFY(!PurgePending());
        QVERIFY(!f.FilesContain(word));
        QCOMPARE(QFileInfo(f.journalPath() + QStringLiteral("-wal")).size(), 0);
    }
};

QTEST_MAIN(TestDeletion)
#include "test_deletion.moc"
