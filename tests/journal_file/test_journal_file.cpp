// The journal file as other programs see it: the stock sqlite3 program reads
// and checks a journal this program has written, a journal made with the
// earlier schema is converted once without losing a row, and a journal whose
// making fails leaves nothing behind; a journal that is no longer at its
// path is not written to.
#include "engine/jet_sql.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/settings.h"
#include "support/fixture.h"
#include "support/own_connection.h"
#include "support/sqlite3_tool.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Names a Unicode comparison and SQLite's own NOCASE put in different
// orders, as both would order an index over them.
const char* const kNames[] = {"Zoë",   "émile", "adam", "ÉCOLE", "Straße",
                              "Ωmega", "Ærø",   "zz",   "日記",  "Trip"};

// One row written as the program writes it: through a record set.
qint64 AddRow(const Fixture& f, const QString& table, const QVariantMap& values)
{
    auto rs = Recordset::Open(f.db(), QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table));
    rs->AddNew();
    for (auto it = values.begin(); it != values.end(); ++it)
        rs->Fields(it.key()).setValue(it.value());
    const qint64 key = rs->Fields(table + QStringLiteral("ID")).Value().toLongLong();
    rs->Update();
    return key;
}

// Every row of the journal's tables and counters, in a stable order; the
// earlier schema's columns (the search's EntryText is derived, the row seals
// are added).
QStringList Contents(OwnConnection& db)
{
    QStringList rows;
    for (const char* table : {"Privacy", "Person", "Category", "Entry", "DaybrookFile"}) {
        const QString columns =
            db.Scalar(QStringLiteral("SELECT group_concat('\"' || name || '\"', ', ') FROM "
                                     "pragma_table_info(?) WHERE name NOT IN ('EntryText', "
                                     "'RowSeal')"),
                      {QString::fromLatin1(table)})
                .toString();
        for (const QString& row : db.Rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                              .arg(columns, QLatin1String(table))))
            rows << QLatin1String(table) + QStringLiteral(": ") + row;
    }
    for (const QString& row :
         db.Rows(QStringLiteral("SELECT * FROM sqlite_sequence ORDER BY name")))
        rows << QStringLiteral("sqlite_sequence: ") + row;
    return rows;
}

// A journal as the earlier schema wrote it, at path; returns its Contents.
QStringList WriteEarlierJournal(const QString& path)
{
    OwnConnection old(path, OwnConnection::Ours);
    QFile script(QStringLiteral(DAYBROOK_OLD_JOURNAL_SQL));
    if (!script.open(QIODevice::ReadOnly))
        qFatal("cannot read the earlier journal's script");
    const QString error = old.Exec(QString::fromUtf8(script.readAll()));
    if (!error.isEmpty())
        qFatal("cannot write the earlier journal: %s", qPrintable(error));
    return Contents(old);
}

int NamingsOfEarlierCollation(OwnConnection& db)
{
    return db
        .Scalar(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'JETTEXT') > 0"))
        .toInt();
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The journal maker, with the default database password and at most limit
// bytes in any file it writes (0: no limit).
QProcess::ExitStatus MakeJournal(const QString& path, rlim_t limit, int* exitCode)
{
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess maker;
    maker.setProcessEnvironment(environment);
    maker.setChildProcessModifier([limit] {
        if (limit == 0)
            return;
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
    });
    maker.start(QStringLiteral(DAYBROOK_MAKE_JOURNAL_TOOL), {path});
    maker.waitForFinished();
    *exitCode = maker.exitCode();
    return maker.exitStatus();
}

const QString kPassword = QString::fromLatin1(kDefaultDatabasePassword);

} // namespace

class TestJournalFile : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_written;
    qint64 m_user = 0;
    qint64 m_entry = 0;

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
                 "The sqlite3 program is missing: ./run installs it (Debian package sqlite3).");
        m_written = std::make_unique<Fixture>();
        const Fixture& f = *m_written;
        m_user = f.AddUser(QString::fromUtf8("Zoë"), QStringLiteral("pw"));
        f.Unlock(m_user, QStringLiteral("pw"));
        AddRow(f, QStringLiteral("Privacy"),
               {{QStringLiteral("User"), QString::fromUtf8("émile")}});
        int i = 0;
        for (const char* utf8 : kNames) {
            const QString name = QString::fromUtf8(utf8);
            const bool inactive = i++ % 2 == 1;
            const qint64 person = AddRow(f, QStringLiteral("Person"),
                                         {{QStringLiteral("PersonName"), name},
                                          {QStringLiteral("PrivacyID"), m_user},
                                          {QStringLiteral("Inactive"), inactive}});
            const qint64 category = AddRow(f, QStringLiteral("Category"),
                                           {{QStringLiteral("CategoryName"), name},
                                            {QStringLiteral("CategoryNote"), name},
                                            {QStringLiteral("PrivacyID"), m_user},
                                            {QStringLiteral("Inactive"), inactive}});
            m_entry = AddRow(f, QStringLiteral("Entry"),
                             {{QStringLiteral("PrivacyID"), m_user},
                              {QStringLiteral("EntryDate"), QDate(2002, 3, 15)},
                              {QStringLiteral("EntryTime"), name},
                              {QStringLiteral("EntryTitle"), name},
                              {QStringLiteral("EntryDescription"),
                               QStringLiteral("{\\rtf1\\ansi %1\\par }").arg(name)},
                              {QStringLiteral("EntryPersonID"), person},
                              {QStringLiteral("EntryCatID"), category},
                              {QStringLiteral("PRating"), 5.0},
                              {QStringLiteral("EntryLock"), false}});
        }
    }
    void cleanupTestCase() { m_written.reset(); }

    // A journal deleted, moved away or replaced while the program has it open
    // is written to no more: Save Entry says so, the words stay in the
    // editor, and neither the file now at the path nor the one moved away
    // gets the entry.
    // A journal that cannot be used is refused before anyone signs in, with
    // what is wrong with it: read-only, its log a link, damaged, or no
    // journal at all. Read as another member of the computer would (the
    // export, run as nobody where the test runs as root, who may write
    // anywhere).
    void unusableJournalSaysWhatIsWrong_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("valid, in a read-only folder")
            << u"folder"_s << u"The folder of the journal '%1' is read-only"_s;
        QTest::newRow("read-only") << u"file"_s << u"The journal '%1' is read-only"_s;
        QTest::newRow("log a symbolic link") << u"link"_s << u"is a symbolic link"_s;
        QTest::newRow("cut off")
            << u"cut"_s << u"The journal '%1' is damaged (it is shorter than its own header"_s;
        QTest::newRow("text") << u"text"_s << u"'%1' is not a Daybrook journal."_s;
        QTest::newRow("another program's database")
            << u"other"_s << u"'%1' is not a Daybrook journal."_s;
    }
    void unusableJournalSaysWhatIsWrong()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        Fixture f;
        f.db()->Checkpoint();
        QTemporaryDir box;
        const QString folder = box.filePath(u"journal"_s);
        const QString path = folder + u"/Daybrook.mdb"_s;
        QVERIFY(QDir().mkdir(folder));
        if (fault == u"text") {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("Dear diary\n").repeated(500));
        } else if (fault == u"other") {
            QCOMPARE(Sqlite3(path, u"CREATE TABLE Notes(Note TEXT);"_s).exitCode, 0);
        } else {
            QVERIFY(QFile::copy(f.journalPath(), path));
        }
        if (fault == u"cut")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() * 2 / 3));
        if (fault == u"link")
            QVERIFY(QFile::link(box.filePath(u"elsewhere"_s), path + u"-wal"_s));
        const auto all = QFile::Permissions(0x7777);
        QVERIFY(QFile::setPermissions(path, fault == u"file" ? QFile::ReadOwner | QFile::ReadGroup |
                                                                   QFile::ReadOther
                                                             : all & ~QFile::Permissions(0x1111)));
        QVERIFY(QFile::setPermissions(folder, fault == u"folder" ? all & ~QFile::Permissions(0x2222)
                                                                 : all));
        QVERIFY(QFile::setPermissions(box.path(), all & ~QFile::Permissions(0x2222)));
        const QString passwordFile = box.filePath(u"password"_s);
        {
            QFile file(passwordFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("pw\n");
            QVERIFY(file.setPermissions(all & ~QFile::Permissions(0x3333)));
        }

        QProcess tool;
        tool.setChildProcessModifier([] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(99);
        });
        tool.start(QStringLiteral(DAYBROOK_EXPORT_TOOL),
                   {u"--journal"_s, path, u"--user"_s, u"Ann"_s, u"--format"_s, u"md"_s, u"--out"_s,
                    box.filePath(u"out"_s), u"--password-file"_s, passwordFile});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(err.contains(said.arg(path)), qPrintable(err));
        QVERIFY(!QFileInfo::exists(box.filePath(u"out"_s)));
        QVERIFY(QFile::setPermissions(folder, all));
    }

    void saveRefusedWhenTheFileIsNoLongerTheJournal_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("checked"); // the file that must hold no entry
        QTest::newRow("deleted") << u"deleted"_s << QString();
        QTest::newRow("moved away") << u"moved"_s << u".moved"_s;
        QTest::newRow("replaced by a copy") << u"replaced"_s << u""_s;
    }
    void saveRefusedWhenTheFileIsNoLongerTheJournal()
    {
        QFETCH(QString, change);
        QFETCH(QString, checked);
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        StartEntry(d.w, u"Words to keep"_s, u"Typed before the file went"_s);
        const QString path = f.journalPath();
        f.db()->Checkpoint();
        if (change == u"deleted") {
            QVERIFY(QFile::remove(path));
        } else if (change == u"moved") {
            QVERIFY(QFile::rename(path, path + u".moved"_s));
        } else {
            QVERIFY(QFile::copy(path, path + u".copy"_s));
            QCOMPARE(std::rename(QFile::encodeName(path + u".copy"_s).constData(),
                                 QFile::encodeName(path).constData()),
                     0);
        }
        QVERIFY(!f.db()->PathNamesOpenedFile());

        d.w->journalTab->cmdAdd->click();
        QCOMPARE(d.w->journalTab->entryState(), JournalTab::EntryState::Adding);
        QCOMPARE(d.w->journalTab->txtEntryTitle->text(), u"Words to keep"_s);
        QVERIFY2(
            d.w->lblStatus->text().contains(u"is no longer the file Daybrook opened: it was "
                                            "deleted, moved or replaced. Nothing was saved."_s),
            qPrintable(d.w->lblStatus->text()));
        SaveShot(d.w, u"save refused, journal "_s + change);
        if (!checked.isNull())
            QCOMPARE(Sqlite3(path + checked, u"SELECT count(*) FROM Entry;"_s).out, u"0"_s);
    }

    void stockToolFindsTheWrittenJournalSound()
    {
        const QString journal = m_written->journalPath();
        QCOMPARE(Sqlite3(journal, QStringLiteral("PRAGMA integrity_check;")).out,
                 QStringLiteral("ok"));
        QCOMPARE(Sqlite3(journal, QStringLiteral("SELECT count(*) FROM Entry;")).out,
                 QString::number(std::size(kNames)));
        // Letter case is ignored there too, for ASCII letters.
        QCOMPARE(
            Sqlite3(journal, QString::fromUtf8("SELECT count(*) FROM Privacy WHERE User='zoë';"))
                .out,
            QStringLiteral("1"));
        // The words are there, sealed: no name reads as it was written.
        QCOMPARE(Sqlite3(journal,
                         QStringLiteral(
                             "SELECT count(*) FROM Person WHERE PersonName "
                             "LIKE '%Trip%' OR (typeof(PersonName) <> 'blob' AND PrivacyID <> 1);"))
                     .out,
                 QStringLiteral("0"));
    }

    void stockToolRunsEveryFixedStatement_data()
    {
        QTest::addColumn<QString>("jet");
        for (int number = 1; number <= 15; ++number)
            QTest::addRow("fixed %d", number)
                << FixedStatement(Query(number), number == 14 ? m_entry : m_user);
        QTest::newRow("last entry") << LastEntryStatement(m_user, QDate(2002, 3, 15));
    }
    void stockToolRunsEveryFixedStatement()
    {
        QFETCH(QString, jet);
        const QString sql = TranslateJet(jet);
        const ToolRun run = Sqlite3(m_written->journalPath(), sql + u';');
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), qPrintable(sql + u'\n' + run.err));
        const int rows = Recordset::Open(m_written->db(), jet)->RecordCount();
        QVERIFY(rows > 0);
        QCOMPARE(
            Sqlite3(m_written->journalPath(), QStringLiteral("SELECT count(*) FROM (%1);").arg(sql))
                .out,
            QString::number(rows));
    }

    void journalOfTheEarlierSchemaIsConvertedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Daybrook.mdb"));
        const QStringList before = WriteEarlierJournal(path);
        QVERIFY(Sqlite3(path, QStringLiteral("SELECT count(*) FROM Entry;"))
                    .err.contains(QStringLiteral("no such collation sequence: JETTEXT")));

        OpenJournal(path, kPassword);
        Connection::CloseAll();
        OwnConnection stock(path, OwnConnection::StockOnly);
        QCOMPARE(Contents(stock), before);
        QCOMPARE(NamingsOfEarlierCollation(stock), 0);
        QCOMPARE(Sqlite3(path, QStringLiteral("PRAGMA integrity_check;")).out,
                 QStringLiteral("ok"));

        // Once: opening it again changes nothing.
        const QVariant version = stock.Scalar(QStringLiteral("PRAGMA schema_version"));
        auto db = OpenJournal(path, kPassword);
        QCOMPARE(stock.Scalar(QStringLiteral("PRAGMA schema_version")), version);

        // The program carries on: our comparison, and the next number after
        // the one handed out before.
        auto people = Recordset::Open(db, FixedStatement(Query::ActivePeople, 2));
        QCOMPARE(people->Fields(QStringLiteral("PersonName")).Value().toString(),
                 QString::fromUtf8("Grand-mère"));
        auto entries = Recordset::Open(db, QStringLiteral("SELECT * FROM Entry WHERE 1=0"));
        entries->AddNew();
        QCOMPARE(entries->Fields(QStringLiteral("EntryID")).Value().toLongLong(), 13);
        entries->CancelUpdate();
        Connection::CloseAll();
    }

    // The engine opens a journal as it lies; the journal's own opening
    // converts it, also on the connection someone opened so before.
    void onlyTheJournalsOpeningConvertsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Daybrook.mdb"));
        WriteEarlierJournal(path);
        OwnConnection stock(path, OwnConnection::StockOnly);

        const auto bare = Connection::Open(path, kPassword);
        QVERIFY(NamingsOfEarlierCollation(stock) > 0);
        QCOMPARE(OpenJournal(path, kPassword), bare);
        QCOMPARE(NamingsOfEarlierCollation(stock), 0);
        Connection::CloseAll();
    }

    // A limit on the size of any file the maker writes makes it fail at
    // different steps; each time the folder stays empty.
    void makingThatFailsLeavesNothing_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("before the first page") << 100;
        QTest::newRow("while logging the tables") << 36 * 1024;
    }
    void makingThatFailsLeavesNothing()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        int exitCode = 0;
        QCOMPARE(
            MakeJournal(dir.filePath(QStringLiteral("Daybrook.mdb")), rlim_t(limit), &exitCode),
            QProcess::NormalExit);
        QCOMPARE(exitCode, 1);
        QCOMPARE(FilesIn(dir.path()), QStringList());
    }

    void makingLeavesOnlyTheJournal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Daybrook.mdb"));
        int exitCode = -1;
        QCOMPARE(MakeJournal(path, 0, &exitCode), QProcess::NormalExit);
        QCOMPARE(exitCode, 0);
        QCOMPARE(FilesIn(dir.path()), QStringList({QStringLiteral("Daybrook.mdb")}));
        QCOMPARE(OpenJournal(path, kPassword)->FileId().size(), 36);
        Connection::CloseAll();
    }
};

QTEST_MAIN(TestJournalFile)
#include "test_journal_file.moc"
