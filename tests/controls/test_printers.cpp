/*
 * Prints jobs through the controls/printers functions and checks what comes of them: the printer
 * chosen, the text and font that reach the job, the PDF file written and the progress shown.
 * init() runs before each test and each data row, and sets a fixed clock, a PDF folder inside a
 * fresh temporary directory, an empty printer list and an observer that copies each reported job
 * into m_jobs. Tests then print, mostly through Print(), and compare m_jobs with the file on disk.
 * A function ending in _data supplies the rows for the test it is named after.
 */
#include "controls/printers.h"
#include "platform/clock.h"

#include <QApplication>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Holds values copied out of a PrintJob while the observer runs, so a test can compare them after
// the print call has returned.
struct SeenJob {
    QString printer;
    QString jobName;
    QString text;
    QFont font;
    // The document's block count, so empty lines count too.
    int lines;
    // Empty when the job went to a test printer instead of a PDF.
    QString pdfPath;
};

// Gives the same empty array for a file that can't be opened as for an empty one, so tests also
// check that the contents start with "%PDF".
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each page of a PDF is one object of type /Page.
int PdfPageCount(const QByteArray& pdf)
{
    // The lookahead leaves out the page tree: "/Type /Pages" does not match, "/Type /Page" does.
    static const QRegularExpression page(u"/Type\\s*/Page(?!s)"_s);
    // Latin-1 turns each byte into one character, so the binary streams in the file can't upset
    // the decoding.
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

class TestPrinters : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installedAndCurrent_data();
    void installedAndCurrent();
    void setCurrentPrinter_data();
    void setCurrentPrinter();
    void pdfFileNames_data();
    void pdfFileNames();
    void pdfJobsNeverOverwrite();
    void pdfIsTheOwnersAlone();
    void plainTextLines_data();
    void plainTextLines();
    void richTextJob();
    void testPrinterReachesNoDevice();
    void unwritableFolderFails();
    void progressFollowsStepsAndPages();

private:
    QString Print(const QString& text, const QString& jobName = u"Daybrook Report"_s);

    // Replaced by init(), which deletes the directory of the test before with all its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // In the order the observer was called, so the last one is the newest.
    QList<SeenJob> m_jobs;
};

void TestPrinters::init()
{
    // This time goes into the PDF names as "2002-03-15 140509".
    SetFixedNow(QDateTime(QDate(2002, 3, 15), QTime(14, 5, 9)));
    m_dir = std::make_unique<QTemporaryDir>();
    // The folder is named here but not made. testPrinterReachesNoDevice() relies on that.
    SetPdfFolder(m_dir->filePath(u"Documents"_s));
    // With no test printers the current printer is kSaveAsPdf, so a job writes a PDF unless the
    // test sets others.
    SetTestPrinters({});
    m_jobs.clear();
    // The lambda holds this, so it must not outlive the test object; cleanup() takes it out again.
    SetPrintJobObserver([this](const PrintJob& job) {
        m_jobs.append({job.printer, job.jobName, job.document->toPlainText(),
                       job.document->defaultFont(), job.document->blockCount(), job.pdfPath});
    });
}

void TestPrinters::cleanup()
{
    SetPrintJobObserver({});
    SetPdfFolder({});
    ClearFixedNow();
}

// Prints a plain-text job and gives the file it wrote.
QString TestPrinters::Print(const QString& text, const QString& jobName)
{
    QString error;
    // A failure gives a warning and adds no job, so the path returned is then empty, or that of an
    // earlier job in the same test.
    if (!PrintPlainText(text, QFont(u"Courier New"_s, 10), jobName, &error))
        qWarning("%s", qPrintable(error));
    return m_jobs.isEmpty() ? QString() : m_jobs.last().pdfPath;
}

void TestPrinters::installedAndCurrent_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("systemDefault");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("current");

    // PDF output is offered, and current, even where the system has no printer.
    QTest::newRow("none") << QStringList() << QString() << QStringList{kSaveAsPdf} << kSaveAsPdf;
    QTest::newRow("system default")
        << QStringList{u"Laser"_s, u"Inkjet"_s} << u"Inkjet"_s
        << QStringList{u"Laser"_s, u"Inkjet"_s, kSaveAsPdf} << u"Inkjet"_s;
    QTest::newRow("no system default: the first")
        << QStringList{u"Laser"_s, u"Inkjet"_s} << QString()
        << QStringList{u"Laser"_s, u"Inkjet"_s, kSaveAsPdf} << u"Laser"_s;
    // A default that is not in the list counts as none, and the first printer is taken.
    QTest::newRow("default not installed") << QStringList{u"Laser"_s} << u"Gone"_s
                                           << QStringList{u"Laser"_s, kSaveAsPdf} << u"Laser"_s;
    // A repeated name keeps its first place: Laser, Inkjet, Laser becomes Laser, Inkjet, followed
    // by kSaveAsPdf.
    QTest::newRow("listed twice") << QStringList{u"Laser"_s, u"Inkjet"_s, u"Laser"_s} << u"Laser"_s
                                  << QStringList{u"Laser"_s, u"Inkjet"_s, kSaveAsPdf} << u"Laser"_s;
}

void TestPrinters::installedAndCurrent()
{
    QFETCH(QStringList, system);
    QFETCH(QString, systemDefault);
    QFETCH(QStringList, installed);
    QFETCH(QString, current);

    SetTestPrinters(system, systemDefault);
    QCOMPARE(InstalledPrinters(), installed);
    QCOMPARE(InstalledPrinters(), installed); // asking again adds nothing
    QCOMPARE(CurrentPrinterName(), current);
}

void TestPrinters::setCurrentPrinter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("current");

    QTest::newRow("installed") << u"Inkjet"_s << true << u"Inkjet"_s;
    QTest::newRow("save as PDF") << kSaveAsPdf << true << kSaveAsPdf;
    // This row and those below are refused, and a refused name leaves the printer set before,
    // Laser, as the current one. Names must match exactly, with case and blanks.
    QTest::newRow("unknown") << u"Plotter"_s << false << u"Laser"_s;
    QTest::newRow("letter case differs") << u"inkjet"_s << false << u"Laser"_s;
    QTest::newRow("blanks around") << u" Inkjet "_s << false << u"Laser"_s;
    QTest::newRow("empty") << QString() << false << u"Laser"_s;
}

void TestPrinters::setCurrentPrinter()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, current);

    SetTestPrinters({u"Laser"_s, u"Inkjet"_s}, u"Laser"_s);
    QCOMPARE(SetCurrentPrinter(name), accepted);
    QCOMPARE(CurrentPrinterName(), current);
}

void TestPrinters::pdfFileNames_data()
{
    QTest::addColumn<QString>("jobName");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << u"Daybrook Lookup Report"_s
                           << u"Daybrook Lookup Report 2002-03-15 140509.pdf"_s;
    // Each slash becomes an underscore and the dots stay, so the name can't lead out of the PDF
    // folder.
    QTest::newRow("folder signs") << u"../x/y"_s << u".._x_y 2002-03-15 140509.pdf"_s;
    QTest::newRow("empty") << QString() << u"Daybrook 2002-03-15 140509.pdf"_s;
}

void TestPrinters::pdfFileNames()
{
    QFETCH(QString, jobName);
    QFETCH(QString, fileName);

    const QString path = Print(u"text"_s, jobName);
    QCOMPARE(path, m_dir->filePath(u"Documents/"_s + fileName));
    QVERIFY(QFile::exists(path));
    QCOMPARE(LastPdfPath(), path);
}

void TestPrinters::pdfJobsNeverOverwrite()
{
    const QString first = Print(u"first job"_s);
    // Read before the second job, to show below that the second job left these bytes alone.
    const QByteArray firstContents = Contents(first);
    QVERIFY(firstContents.startsWith("%PDF"));

    // The clock stands still, so the second job's name is the first's.
    const QString second = Print(u"second job, longer than the first"_s);
    QVERIFY(second != first);
    QVERIFY(second.endsWith(u" (2).pdf"_s));
    QVERIFY(Contents(second).startsWith("%PDF"));
    QCOMPARE(Contents(first), firstContents);
    QCOMPARE(LastPdfPath(), second);
    // Two jobs leave two files and nothing else, such as a half-written one.
    QCOMPARE(QDir(m_dir->filePath(u"Documents"_s)).entryList(QDir::Files).size(), 2);
}

// Another member of the computer can open neither the PDF nor the folder
// made for it, whatever the umask.
void TestPrinters::pdfIsTheOwnersAlone()
{
    // Neither home nor Documents exists yet, so printing has to make both, and both modes are
    // checked.
    const QString folder = m_dir->filePath(u"home/Documents"_s);
    SetPdfFolder(folder);
    // A umask of 0 takes no bits away, so the modes found below are the ones the printing code
    // asked for.
    const mode_t before = umask(0);
    const QString path = Print(u"Dear diary"_s);
    // Put back before the checks, because a failed check returns from the function at once.
    umask(before);
    QVERIFY(Contents(path).startsWith("%PDF"));
    for (const auto& [made, mode] :
         {std::pair{m_dir->filePath(u"home"_s), 0700u}, {folder, 0700u}, {path, 0600u}}) {
        struct stat info {};
        QCOMPARE(stat(QFile::encodeName(made).constData(), &info), 0);
        // The mask drops the file type bits, so that folders and files compare by their permission
        // bits alone.
        QCOMPARE(info.st_mode & 07777, mode);
    }
}

void TestPrinters::plainTextLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("severalPages");

    // A line ending closes its line and starts no new one: two endings give two lines, not three.
    QTest::newRow("CR LF, ended") << u"a\r\nb\r\n"_s << 2 << u"a\nb"_s << false;
    QTest::newRow("CR LF, open end") << u"a\r\nb"_s << 2 << u"a\nb"_s << false;
    QTest::newRow("LF and CR") << u"a\nb\rc"_s << 3 << u"a\nb\nc"_s << false;
    QTest::newRow("empty lines kept") << u"a\r\n\r\nb\r\n"_s << 3 << u"a\n\nb"_s << false;
    QTest::newRow("blanks kept") << u"  a  \r\n"_s << 1 << u"  a  "_s << false;
    // 200 lines have 199 breaks between them, so the last "\n" is chopped off the expected text.
    QTest::newRow("200 lines") << u"line\r\n"_s.repeated(200) << 200
                               << u"line\n"_s.repeated(200).chopped(1) << true;
}

void TestPrinters::plainTextLines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(QString, printed);
    QFETCH(bool, severalPages);

    const QString path = Print(text);
    QCOMPARE(m_jobs.size(), 1);
    QCOMPARE(m_jobs[0].lines, lines);
    QCOMPARE(m_jobs[0].text, printed);
    QCOMPARE(m_jobs[0].font, QFont(u"Courier New"_s, 10));
    QCOMPARE(m_jobs[0].jobName, u"Daybrook Report"_s);
    // Some 70 lines of 10 pt fit on a page of A4 or Letter.
    QCOMPARE(PdfPageCount(Contents(path)) > 1, severalPages);
}

void TestPrinters::richTextJob()
{
    QTextDocument document;
    document.setHtml(u"<p>Date: 3/15/2002</p><p><b>bold</b> <i>text</i></p>"_s);
    QString error;
    QVERIFY(PrintDocument(document, u"Daybrook Entry"_s, &error));
    QCOMPARE(m_jobs.size(), 1);
    QCOMPARE(m_jobs[0].printer, kSaveAsPdf);
    // Plain text drops the bold and italic, and the two paragraphs are joined by one "\n".
    QCOMPARE(m_jobs[0].text, u"Date: 3/15/2002\nbold text"_s);
    const QByteArray pdf = Contents(m_jobs[0].pdfPath);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPageCount(pdf), 1);
}

void TestPrinters::testPrinterReachesNoDevice()
{
    // With no default given, the one printer listed becomes current.
    SetTestPrinters({u"Laser"_s});
    QString error;
    QVERIFY(PrintPlainText(u"x"_s, QFont(), u"Daybrook Report"_s, &error));
    QCOMPARE(m_jobs.size(), 1);
    QCOMPARE(m_jobs[0].printer, u"Laser"_s);
    // The observer hears of the job, but no file is written and the PDF folder is not even made.
    QVERIFY(m_jobs[0].pdfPath.isEmpty());
    QVERIFY(!QDir(m_dir->filePath(u"Documents"_s)).exists());
}

void TestPrinters::unwritableFolderFails()
{
    // A plain file stands where a parent folder is needed. Making a folder below it fails even for
    // a user whom permissions would not stop.
    QFile blocker(m_dir->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetPdfFolder(m_dir->filePath(u"file/Documents"_s));

    QString error;
    QVERIFY(!PrintPlainText(u"x"_s, QFont(), u"Daybrook Report"_s, &error));
    QVERIFY2(error.contains(u"file/Documents"_s), qPrintable(error));
    // The observer is not told of a job that failed.
    QVERIFY(m_jobs.isEmpty());
}

// The box tells each step and each page of a job of several pages; the
// caller's onStep runs before each, and the box goes with the progress.
void TestPrinters::progressFollowsStepsAndPages()
{
    QWidget window;
    window.show();
    // Without a delay the box shows from the first update. init() and cleanup() leave this setting
    // alone, so it is set again after the block.
    SetPrintProgressDelay(0);
    // Gets six entries: one for each of the two steps, one for the single page of the short job
    // and three for the pages of the long one. A job of one page leaves the step's label as it
    // was, hence the repeated "the short one".
    QStringList labels;
    // Set by the callback and valid while progress lives, so it is used inside the block alone.
    QProgressDialog* box = nullptr;
    {
        PrintProgress progress(&window, 2, [&] {
            box = window.findChild<QProgressDialog*>();
            labels << (box && box->isVisible() ? box->labelText() : u"hidden"_s);
        });
        progress.Step(u"the short one"_s);
        Print(u"one line\r\n"_s);
        progress.Step(u"the long one"_s);
        Print(u"line\r\n"_s.repeated(150)); // three pages of A4 or Letter
        QCOMPARE(QApplication::activeModalWidget(), box);
        QCOMPARE(box->labelText(), u"Printing the long one, page 3 of 3..."_s);
        // The page being printed does not count as done: one step and two of three pages out of
        // two steps give 1000 * 1.667 / 2, cut to 833.
        QCOMPARE(box->value(), int(1000 * (1 + 2.0 / 3) / 2));
    }
    SetPrintProgressDelay(500);
    // onStep runs before each update, so it sees the one before; the box
    // shows from the first.
    QCOMPARE(labels, (QStringList{u"hidden"_s, u"Printing the short one..."_s,
                                  u"Printing the short one..."_s, u"Printing the long one..."_s,
                                  u"Printing the long one, page 1 of 3..."_s,
                                  u"Printing the long one, page 2 of 3..."_s}));
    // The end of the block destroyed progress, which must take the box and its hold on the window
    // with it.
    QVERIFY(!window.findChild<QProgressDialog*>());
    QVERIFY(!QApplication::activeModalWidget());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPrinters)
#include "test_printers.moc"
