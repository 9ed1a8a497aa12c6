// The command line of the program and its tools, run as a person runs
// them: with no display, and without the offscreen platform.
#include "journal_file/schema.h"
#include "support/fixture.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The exit code, or -1 for a program that did not end by itself; -1 matches none of the codes 0, 1
// and 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs one of our programs with a home of its own (settings and data
// folders) and no way to open a window.
Run RunProgram(const QString& program, const QStringList& arguments, const QString& home)
{
    // Starts from the real environment, so that whatever else the programs need to start is still
    // there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test run may set it to offscreen, and a program that wrongly
    // opens a window would then still pass.
    for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
        environment.remove(name);
    environment.insert(u"HOME"_s, home);
    // The XDG folders take precedence over HOME, so inherited values would lead to the real
    // settings. The backup test writes its settings file under this config folder.
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    // DAYBROOK_BIN_DIR has to be a string literal, since it is joined to the slash while
    // compiling.
    process.start(QStringLiteral(DAYBROOK_BIN_DIR "/") + program, arguments);
    if (!process.waitForFinished(30000))
        process.kill();
    // After a crash exitCode() has no meaning, hence -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

// Both tests start the built programs as separate processes and judge them by exit code, standard
// output and standard error. The first goes through a table of command lines, the second makes
// real backups.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // The columns out and err hold a piece of the expected text; an empty one demands that nothing
    // was written there. Rows with exit code 0 answer on standard output, rows with 2 complain on
    // standard error.
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString daybrook = u"daybrook"_s;
        const QString backup = u"daybrook-backup"_s;
        QTest::newRow("help") << daybrook << QStringList{u"--help"_s} << 0 << u"--journal <PATH>"_s
                              << QString();
        QTest::newRow("version") << daybrook << QStringList{u"--version"_s} << 0
                                 << u"daybrook 1.0\n"_s << QString();
        QTest::newRow("-v") << daybrook << QStringList{u"-v"_s} << 0 << u"daybrook 1.0\n"_s
                            << QString();
        // The option is reported without its dashes, and a second line points to --help.
        QTest::newRow("unknown option")
            << daybrook << QStringList{u"--colour"_s} << 2 << QString()
            << u"daybrook: Unknown option 'colour'.\nTry 'daybrook --help' for more information.\n"_s;
        // The wrong option wins even though --help follows it.
        QTest::newRow("unknown before help") << daybrook << QStringList{u"-x"_s, u"--help"_s} << 2
                                             << QString() << u"Unknown option 'x'."_s;
        QTest::newRow("journal without a path")
            << daybrook << QStringList{u"--journal"_s} << 2 << QString()
            << u"Missing value after '--journal'."_s;
        QTest::newRow("an argument") << daybrook << QStringList{u"Daybrook.mdb"_s} << 2 << QString()
                                     << u"Unexpected argument 'Daybrook.mdb'."_s;
        QTest::newRow("backup help")
            << backup << QStringList{u"--help"_s} << 0 << u"DEST"_s << QString();
        QTest::newRow("backup version") << backup << QStringList{u"--version"_s} << 0
                                        << u"daybrook-backup 1.0\n"_s << QString();
        QTest::newRow("backup without DEST")
            << backup << QStringList() << 2 << QString() << u"daybrook-backup: Missing DEST."_s;
        QTest::newRow("backup unknown option") << backup << QStringList{u"--all"_s, u"x"_s} << 2
                                               << QString() << u"Unknown option 'all'."_s;
        const QString exporter = u"daybrook-export"_s;
        // A user and a destination but no format, so the two rows that share these words differ in
        // --format alone.
        const QStringList exportWords = {u"--user"_s, u"Ann"_s, u"--out"_s, u"Ann"_s};
        QTest::newRow("export help")
            << exporter << QStringList{u"--help"_s} << 0 << u"--password-file <F>"_s << QString();
        QTest::newRow("export version") << exporter << QStringList{u"--version"_s} << 0
                                        << u"daybrook-export 1.0\n"_s << QString();
        QTest::newRow("export without a format")
            << exporter << exportWords << 2 << QString()
            << u"daybrook-export: Missing --format.\nTry 'daybrook-export --help'"_s;
        // The + binds tighter than <<, so the joined list arrives as one column value.
        QTest::newRow("export to pdf")
            << exporter << exportWords + QStringList{u"--format"_s, u"pdf"_s} << 2 << QString()
            << u"daybrook-export: Unknown format 'pdf': md, html or txt."_s;
    }
    void answersWithoutADisplay()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        const Run run = RunProgram(program, arguments, home.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // contains() is true for an empty text, so an expected silence needs this exact
        // comparison; a stray warning beside the help text fails here.
        if (out.isEmpty())
            QCOMPARE(run.out, QString());
        if (err.isEmpty())
            QCOMPARE(run.err, QString());
    }

    // The tool backs up the journal the program would open: the settings
    // file's, else the one --journal names. It says where it wrote.
    void backupFindsTheProgramsJournal()
    {
        Fixture f;
        QTemporaryDir home;
        const QString chosen = home.filePath(u"Chosen.mdb"_s);
        // A second journal at another path, so that the printed path tells which one was opened.
        QVERIFY(QFile::copy(f.journalPath(), chosen));
        // The temporary QSettings writes its file when it is destroyed at the end of the
        // statement, before the program starts.
        QSettings(home.filePath(u"config/Daybrook/Daybrook.conf"_s), QSettings::IniFormat)
            .setValue(u"Journal"_s, chosen);
        const QString dest = home.filePath(u"Copy.mdb"_s);

        Run run = RunProgram(u"daybrook-backup"_s, {dest}, home.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Backed up %1 to %2 (integrity check: ok)\n"_s.arg(chosen, dest));

        // The settings still name Chosen.mdb, yet the output must name the --journal file. DEST is
        // a folder here, so the tool makes up a dated file name inside it.
        run = RunProgram(u"daybrook-backup"_s, {u"--journal"_s, f.journalPath(), home.path()},
                         home.path());
        QCOMPARE(run.exitCode, 0);
        const QString dated =
            home.filePath(u"Daybrook-%1.mdb"_s.arg(QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(run.out,
                 u"Backed up %1 to %2 (integrity check: ok)\n"_s.arg(f.journalPath(), dated));

        // The first run left this file behind. Refusing to overwrite it gives 1, apart from the 2
        // of a wrong command line.
        run = RunProgram(u"daybrook-backup"_s, {dest}, home.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err,
                 u"daybrook-backup: '%1' already exists; it is left as it is.\n"_s.arg(dest));
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
