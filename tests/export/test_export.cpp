// Taking a person's entries out of the journal: what the files hold, read
// back as another program reads them, whose entries they hold, and what the
// tool refuses.
#include "export/journal_export.h"
#include "privacy/account_keys.h"
#include "support/fixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Mixed case and an apostrophe matter here: the refused password further down is "ann's secret",
// which differs from this one only in the case of its first letter.
const QString kAnnPassword = u"Ann's secret"_s;

// Every kind of formatting, and text that Markdown would take for its marks.
const QString kFormatted =
    uR"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}}{\colortbl ;\red255\green0\blue0;})"
    uR"(\f0\fs20 Plain \b bold\b0 , \i italic\i0 , \ul under\ulnone , \strike struck\strike0 , )"
    uR"(\cf1 red\cf0 .\par {\pntext\f0\'B7\tab}{\*\pn\pnlvlblt\pnf0\pnindent0{\pntxtb\'B7}})"
    uR"(\fi-360\li720 apples\par {\pntext\f0\'B7\tab}\b pears\b0\par \pard - not a list, 1. no )"
    uR"(number, 5 * 3 = 15 & $5 @home <b> [x](y) #1 ~a~ _b_ a\\b &amp;\par })"_s;
// What the last paragraph of kFormatted must read as. That one is a raw string, where the two
// backslashes are RTF's escape for one; this one is an ordinary literal, so its two also yield
// one. "&amp;" is five typed characters, so a format that failed to escape the ampersand would
// show a bare "&" and not match.
const QString kPlainLine = u"- not a list, 1. no number, 5 * 3 = 15 & $5 @home <b> [x](y) #1 "
                           "~a~ _b_ a\\b &amp;"_s;

// Ann's entries, over two years and not in date order, and Bob's, whose
// words must never reach Ann's files.
struct Journal {
    // Rows go in as plain text first and are sealed at the end, so Unlock has to stay behind the
    // last insert of Ann's. The ids that the Person and Category inserts return are used as the
    // foreign keys of her first entry.
    explicit Journal(Fixture& f)
    {
        ann = f.AddUser(u"Ann"_s, kAnnPassword);
        const qint64 bob = f.AddUser(u"Bob"_s, u"bob"_s);
        const qint64 carla =
            f.Exec(u"INSERT INTO Person(PersonName, PrivacyID) VALUES (?, ?)"_s, {u"Carla"_s, ann});
        const qint64 garden = f.Exec(
            u"INSERT INTO Category(CategoryName, PrivacyID) VALUES (?, ?)"_s, {u"Garden"_s, ann});
        // Eleven columns and eleven placeholders, bound by position: a value list below must keep
        // this order. A person or category of 0 means none is set.
        const QString add =
            u"INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, EntryDescription, "
            "EntryPersonID, EntryCatID, PRating, ERating, IRating, EntryLock) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // The latest entry is inserted first, so an export in row order would fail the order
        // check. Ratings 7, 3 and 9 all differ, so swapped columns show up, and the final 1 is the
        // lock read back as "Protected from Deletion: Yes".
        f.Exec(add, {ann, QDate(2024, 3, 2), u"0800"_s, u"Second of *March* #2"_s, kFormatted,
                     carla, garden, 7, 3, 9, 1});
        // 2300 on the 1st against 0800 on the 2nd: sorting by time alone would put these two the
        // wrong way round. The description has no RTF header and must come through as it stands.
        f.Exec(add, {ann, QDate(2024, 3, 1), u"2300"_s, u"First of March"_s,
                     u"Plain words, stored before rich text"_s, 0, 0, 5, 5, 5, 0});
        // The only entry of 2023: it makes the export write a second year file and the index use
        // the singular "1 entry".
        f.Exec(add, {ann, QDate(2023, 12, 31), u"1200"_s, u"Old year's end"_s,
                     u"{\\rtf1\\ansi Fireworks over the harbour\\par }"_s, 0, 0, 5, 5, 5, 0});
        // Same day as Ann's "First of March", so a selection by date alone would let it in.
        // "zebra" and "quokka" occur nowhere in Ann's data, which makes them sure signs of a leak.
        f.Exec(add, {bob, QDate(2024, 3, 1), u"0900"_s, u"Bob's zebra"_s,
                     u"{\\rtf1\\ansi A quokka at the zoo\\par }"_s, 0, 0, 5, 5, 5, 0});
        // Ann's words sealed under her key, as after her first sign-in; Bob's
        // stay as a journal from before holds them.
        f.Unlock(ann, kAnnPassword);
        // Has to follow Unlock, so that the exports start without a signed-in key and depend on
        // the password they are given.
        ForgetSignedInKey();
    }
    qint64 ann = 0;
};

// A file that can't be opened gives an empty string, the same as an empty file. A check that some
// text is absent would pass on it, so such callers need a check that something was read.
QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs the export inside the test process and returns the paths of the files written. The user is
// asked for as "ann" though stored as "Ann", so each caller also relies on names matching whatever
// their case.
QStringList Export(const Fixture& f, ExportFormat format, const QString& folder)
{
    return ExportJournal({f.journalPath(), u"ann"_s, format, folder}, kAnnPassword);
}

// pandoc, when this computer has it; CI requires it.
QString Pandoc()
{
    const QString pandoc = QStandardPaths::findExecutable(u"pandoc"_s);
    if (pandoc.isEmpty() && qEnvironmentVariableIsSet("DAYBROOK_REQUIRE_PANDOC"))
        qFatal("pandoc is missing");
    // Empty when pandoc isn't found, which callers must treat as a reason to skip. Where the
    // environment variable is set, qFatal has already ended the run, so a skip can't hide a
    // missing pandoc there.
    return pandoc;
}

// Failure comes back as text instead of stopping the test: the caller's search then doesn't find
// its words and prints pandoc's error. Without --wrap=none long paragraphs would be broken across
// lines and whole-line searches would miss.
QString Converted(const QString& pandoc, const QString& reader, const QString& writer,
                  const QString& file)
{
    QProcess process;
    process.start(pandoc, {u"-f"_s, reader, u"-t"_s, writer, u"--wrap=none"_s, file});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return u"pandoc failed: "_s + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky. A
// failed stat gives 0, which matches neither 0700 nor 0600, so a missing file fails the check.
mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built tool, as a person runs it, with a home of its own.
Run RunExport(const QStringList& arguments, const QString& home)
{
    // Starts from the real environment so that the tool still finds its libraries and paths, then
    // points home, settings and runtime folder into the test's own folder, away from those of
    // whoever runs the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DAYBROOK_EXPORT_TOOL), arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    // An exit code has meaning only after a normal exit; a crash is reported as -1, which no row
    // of the tests expects.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

// The tests share no state: those that need a journal build their own Fixture and Journal, and
// each writes into a temporary folder that goes away with it. Some call the export in this process
// through Export, the others start the built tool.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Markdown readers read back every date, title and word as Ann wrote
    // them, each year's entries by date and time, with bold, italic,
    // strike-out and the list kept.
    void markdownReadsBack_data()
    {
        QTest::addColumn<QString>("reader");
        // Smart punctuation is switched off, as it would turn the straight apostrophe of "Ann's
        // journal" into a curly one and the search would miss it.
        QTest::newRow("pandoc's Markdown") << u"markdown-smart"_s;
        // Strike-out isn't part of CommonMark itself; without the extension the tildes would stay
        // as text and no <del> would appear.
        QTest::newRow("CommonMark") << u"commonmark+strikeout"_s;
    }
    void markdownReadsBack()
    {
        QFETCH(QString, reader);
        const QString pandoc = Pandoc();
        if (pandoc.isEmpty())
            QSKIP("pandoc is not installed");
        Fixture f;
        Journal journal(f);
        QTemporaryDir out;
        const QString folder = out.filePath(u"Ann"_s);
        QCOMPARE(
            Export(f, ExportFormat::Markdown, folder),
            (QStringList{folder + u"/2023.md"_s, folder + u"/2024.md"_s, folder + u"/index.md"_s}));

        const QString year = Converted(pandoc, reader, u"plain"_s, folder + u"/2024.md"_s);
        // The struck word is an item of its own, so marks that the plain writer may put around it
        // don't break the match with its neighbours.
        const QStringList inOrder = {
            u"Ann's journal: 2024"_s,
            u"First of March"_s,
            u"Date: Friday, 2024-03-01"_s,
            u"Time: 2300"_s,
            u"Person/Group: None"_s,
            u"Plain words, stored before rich text"_s,
            u"Second of *March* #2"_s,
            u"Date: Saturday, 2024-03-02"_s,
            u"Time: 0800"_s,
            u"Person/Group: Carla"_s,
            u"Category: Garden"_s,
            u"Ratings: Physical 7, Emotional 3, Intellectual 9"_s,
            u"Protected from Deletion: Yes"_s,
            u"Plain bold, italic, under, "_s,
            u"struck"_s,
            u", red."_s,
            u"apples"_s,
            u"pears"_s,
            kPlainLine,
        };
        qsizetype from = 0;
        for (const QString& text : inOrder) {
            const qsizetype at = year.indexOf(text, from);
            QVERIFY2(at >= 0, qPrintable(u"'%1' not found in order in:\n%2"_s.arg(text, year)));
            // The next search begins behind this match, which is what checks the order: a text 4
            // characters long found at 10 makes the next start at 14, and a text that stands only
            // before that point counts as missing.
            from = at + text.size();
        }
        QVERIFY(Converted(pandoc, reader, u"plain"_s, folder + u"/2023.md"_s)
                    .contains(u"Fireworks over the harbour"_s));

        // Plain output can't show whether marks were understood or merely dropped, so the same
        // file is read again as HTML, where each kind of formatting has its own element.
        const QString html = Converted(pandoc, reader, u"html"_s, folder + u"/2024.md"_s);
        for (const QString& kept : {u"<strong>bold</strong>"_s, u"<em>italic</em>"_s,
                                    u"<del>struck</del>"_s, u"<li>apples</li>"_s})
            QVERIFY2(html.contains(kept), qPrintable(kept + u" not in:\n"_s + html));

        const QString index = Converted(pandoc, reader, u"html"_s, folder + u"/index.md"_s);
        QVERIFY2(index.contains(u"<a href=\"2023.md\">2023</a>: 1 entry"_s), qPrintable(index));
        QVERIFY2(index.contains(u"<a href=\"2024.md\">2024</a>: 2 entries"_s), qPrintable(index));
    }

    // Each format keeps what it can carry of the formatting.
    void formatsKeepWhatTheyCan_data()
    {
        // "kept" must all occur in the raw 2024 file and "left" must not. No reader comes between,
        // so these rows pin the exact marks, escapes and line ends.
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("left");
        // The backslash before "- not a list" stops that paragraph from becoming a list item, and
        // the one ending the date line is a hard line break, keeping the fields on separate lines.
        // Underline and colour have no Markdown mark, so their words stay and the styling goes.
        QTest::newRow("md") << ExportFormat::Markdown
                            << QStringList{u"**bold**"_s,
                                           u"*italic*"_s,
                                           u"~~struck~~"_s,
                                           u"\n- apples\n- **pears**\n"_s,
                                           u"\n\\- not a list"_s,
                                           u"**Date:** Saturday, 2024-03-02\\\n"_s}
                            << QStringList{u"<u>"_s, u"_under_"_s, u"ff0000"_s};
        // The <b> that Ann typed must arrive as &lt;b&gt;; a real <b> tag would mean her text had
        // been taken for markup.
        QTest::newRow("html") << ExportFormat::Html
                              << QStringList{u"font-weight:700;\">bold</span>"_s,
                                             u"font-style:italic;\">italic</span>"_s,
                                             u"text-decoration: underline;\">under</span>"_s,
                                             u"line-through;\">struck</span>"_s,
                                             u"color:#ff0000;\">red</span>"_s,
                                             u"<ul"_s,
                                             u"&lt;b&gt;"_s,
                                             u"<title>Ann's journal: 2024"_s}
                              << QStringList{u"<b>"_s, u"\" style=\""_s};
        // Only a double asterisk is ruled out, since single ones belong to Ann's own text: "5 * 3"
        // and the title "Second of *March* #2".
        QTest::newRow("txt") << ExportFormat::Text
                             << QStringList{u"\nPlain bold, italic, under, struck, red.\n"_s,
                                            u"\n\u2022 apples\n\u2022 pears\n"_s,
                                            u"\nDate: Saturday, 2024-03-02\nTime: 0800\n"_s,
                                            u"\n"_s + kPlainLine + u'\n'}
                             << QStringList{u"**"_s};
    }
    void formatsKeepWhatTheyCan()
    {
        QFETCH(ExportFormat, format);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, left);
        Fixture f;
        Journal journal(f);
        QTemporaryDir out;
        Export(f, format, out.path());
        const QString year = Read(out.filePath(u"2024."_s + ExtensionOf(format)));
        for (const QString& text : kept)
            QVERIFY2(year.contains(text), qPrintable(text + u" not in:\n"_s + year));
        for (const QString& text : left)
            QVERIFY2(!year.contains(text), qPrintable(text + u" in:\n"_s + year));
    }

    // Bob's entry of the same day, his title and his words, are in none of
    // Ann's files, whatever the format.
    void anotherUsersEntriesNeverAppear()
    {
        Fixture f;
        Journal journal(f);
        for (const ExportFormat format :
             {ExportFormat::Markdown, ExportFormat::Html, ExportFormat::Text}) {
            QTemporaryDir out;
            const QStringList files = Export(f, format, out.path());
            QCOMPARE(files.size(), 3);
            for (const QString& file : files) {
                const QString text = Read(file);
                // An unreadable or empty file contains none of Bob's words either, so without this
                // the loop below could pass without testing anything.
                QVERIFY(!text.isEmpty());
                for (const QString& bobs : {u"zebra"_s, u"quokka"_s, u"Bob"_s})
                    QVERIFY2(!text.contains(bobs), qPrintable(file));
            }
        }
    }

    // The tool run as a person runs it: only the right password writes, and
    // never over a file; what went wrong is said, and no word of an entry
    // reaches the terminal.
    // Another member of the computer finds neither a file nor a folder of the
    // export open to them, however permissive the person's umask: folders are
    // made owner-only, files created so (not narrowed after being written).
    void filesAndFoldersAreOwnerOnly()
    {
        Fixture f;
        Journal journal(f);
        QTemporaryDir out;
        // Neither level exists yet, so the export has to make both, and the parent is held to the
        // same mode as the folder asked for.
        const QString above = out.filePath(u"exports"_s);
        const QString folder = above + u"/Ann"_s;
        // With no mask the modes seen are just those the export asked for: under 022 a folder
        // requested as 0777 would become 0755, here it stays 0777. The mask belongs to the whole
        // process, so it is put back straight after the call.
        const mode_t before = umask(0);
        const QStringList files = Export(f, ExportFormat::Html, folder);
        umask(before);
        QCOMPARE(files.size(), 3);
        for (const QString& made : {above, folder})
            QCOMPARE(ModeOf(made), 0700u);
        for (const QString& file : files)
            QCOMPARE(ModeOf(file), 0600u);
    }

    // While the tool holds a password it writes no core file and is not
    // dumpable: its /proc files belong to root, so no process of the
    // person's own (or of a member playing them) reads its memory. Seen
    // while it waits for the password on a pipe; run as nobody where the
    // test runs as root, whose /proc files are root's either way.
    void toolKeepsItsMemoryOutOfDumps()
    {
        QTemporaryDir box;
        // Qt's permission flags take one hex digit each for owner, user, group and other, so this
        // is mode 0755. A QTemporaryDir starts owner-only, and the tool running as nobody couldn't
        // reach the pipe in it.
        QVERIFY(QFile::setPermissions(box.path(), QFile::Permissions(0x7755)));
        const QString pipe = box.filePath(u"password"_s);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
        // mkfifo's mode is narrowed by the umask, 0666 under 022 becoming 0644, so the full mode
        // is set again here.
        QVERIFY(QFile::setPermissions(pipe, QFile::Permissions(0x6666)));
        QProcess tool;
        // Runs in the child between fork and exec. The group goes first, because after setuid the
        // process no longer has the right to change it; _exit leaves without running the parent's
        // exit handlers in the copy.
        tool.setChildProcessModifier([] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(99);
        });
        tool.start(QStringLiteral(DAYBROOK_EXPORT_TOOL),
                   {u"--journal"_s, box.filePath(u"none.mdb"_s), u"--user"_s, u"Ann"_s,
                    u"--format"_s, u"md"_s, u"--out"_s, box.filePath(u"out"_s),
                    u"--password-file"_s, pipe});
        QVERIFY(tool.waitForStarted());
        // Opening the pipe waits until the tool opens it to read the password.
        const int writer = open(QFile::encodeName(pipe).constData(), O_WRONLY);
        QVERIFY(writer >= 0);
        // The tool has now opened the pipe but received no byte, so whatever /proc shows was set
        // up before the password came in. Both readings must be taken before the write below, as
        // the /proc entries vanish once the tool is gone.
        const QString proc = u"/proc/%1/"_s.arg(tool.processId());
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(proc + u"status"_s).constData(), &status), 0);
        QFile limits(proc + u"limits"_s);
        QVERIFY(limits.open(QIODevice::ReadOnly));
        // The kernel pads this line into columns; simplified() reduces it to single spaces. The
        // two zeros expected are the soft and the hard limit, so the tool can't raise it again
        // without privilege. If no line matches, value(0) gives an empty string and the comparison
        // fails.
        const QString coreLimit = QString::fromLatin1(limits.readAll())
                                      .split(u'\n')
                                      .filter(u"Max core file size"_s)
                                      .value(0)
                                      .simplified();
        // The results are compared only after the password is sent, the pipe closed and the tool
        // finished, so a failed comparison doesn't leave it waiting for input.
        QCOMPARE(write(writer, "pw\n", 3), 3);
        close(writer);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(status.st_uid, 0u);
        QCOMPARE(coreLimit, u"Max core file size 0 0 bytes"_s);
    }

    void toolWritesOnlyWithTheRightPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("fileInTheWay");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // The three entries are two of 2024 and one of 2023; Bob's would make it four.
        QTest::newRow("right password")
            << u"ann"_s << kAnnPassword << false << 0 << u"Exported 3 entries of ann from "_s;
        QTest::newRow("wrong password")
            << u"Ann"_s << u"ann's secret"_s << false << 1
            << u"daybrook-export: That is not the password of 'Ann'. Nothing was exported.\n"_s;
        QTest::newRow("no such user") << u"Zed"_s << kAnnPassword << false << 1
                                      << u"daybrook-export: There is no user named 'Zed'"_s;
        // Only one of the three names to be written is taken, yet the whole export must be
        // refused.
        QTest::newRow("a file in the way")
            << u"Ann"_s << kAnnPassword << true << 1
            << u"already holds 2024.md. The export never replaces a file: nothing was exported."_s;
    }
    void toolWritesOnlyWithTheRightPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, fileInTheWay);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        Fixture f;
        Journal journal(f);
        QTemporaryDir home;
        const QString folder = home.filePath(u"out"_s);
        if (fileInTheWay) {
            QVERIFY(QDir().mkpath(folder));
            QFile mine(folder + u"/2024.md"_s);
            QVERIFY(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
        }
        const QString passwordFile = home.filePath(u"password"_s);
        {
            // The inner scope closes the file, and so flushes it, before the tool reads it. The
            // newline isn't part of the password, as the row that succeeds shows.
            QFile file(passwordFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(password.toUtf8() + '\n');
        }

        const Run run =
            RunExport({u"--journal"_s, f.journalPath(), u"--user"_s, user, u"--format"_s, u"md"_s,
                       u"--out"_s, folder, u"--password-file"_s, passwordFile},
                      home.path());
        QCOMPARE(run.exitCode, exitCode);
        // Success is reported on standard output and refusal on standard error; the line after
        // checks that the other stream stays empty.
        QVERIFY2((exitCode == 0 ? run.out : run.err).contains(said), qPrintable(run.out + run.err));
        QCOMPARE(exitCode == 0 ? run.err : run.out, QString());
        for (const QString& words : {u"March"_s, u"Fireworks"_s, u"Carla"_s})
            QVERIFY(!(run.out + run.err).contains(words));

        // Hidden files are listed too, so a leftover temporary file would be noticed. entryList
        // sorts by name, which gives the order compared below.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        if (exitCode == 0) {
            QCOMPARE(files, (QStringList{u"2023.md"_s, u"2024.md"_s, u"index.md"_s}));
            // Qt reports the current user's rights beside the owner's, so the user bits are masked
            // out; what remains must be owner read and write alone, with nothing for group or
            // others.
            QCOMPARE(QFile::permissions(folder + u"/2024.md"_s) &
                         ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner);
        } else if (fileInTheWay) {
            // No 2023.md or index.md either: the clash must be found before the first file is
            // written, and the file in the way keeps its contents.
            QCOMPARE(files, QStringList{u"2024.md"_s});
            QCOMPARE(Read(folder + u"/2024.md"_s), u"mine"_s);
        } else {
            QVERIFY2(!QFileInfo::exists(folder), "the folder was made");
        }
    }
};

// Supplies main(), which runs each test slot once per row of its _data slot. The .moc include has
// to follow the class, since the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestExport)
#include "test_export.moc"
