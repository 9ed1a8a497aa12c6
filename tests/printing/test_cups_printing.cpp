// Printing on a real CUPS queue whose device is cups-pdf, read back from
// the PDF file that cups-pdf writes, and on the same queue refusing jobs.
// .ci/run sets such a queue up; on a machine without one the test is
// skipped, unless DAYBROOK_REQUIRE_CUPS says it must run.
#include "controls/beep.h"
#include "controls/printers.h"
#include "engine/main_module.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "print_desk.h"
#include "support/fixture.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CupsPdfQueue {
    QString name;
    QString folder; // where cups-pdf writes this user's files
};

// The output of a CUPS command in the C locale, or empty when it failed.
QString Cups(const QString& program, const QStringList& arguments, QString* why = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The callers match English wording such as "device for", which a translated answer would not
    // contain.
    environment.insert(u"LC_ALL"_s, u"C"_s);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A command that succeeds may also print nothing, so only the reason tells an empty answer
    // from a failure. It is left untouched on success.
    if (!process.waitForFinished() || process.exitCode() != 0) {
        if (why)
            *why = program + u" gave no answer: "_s +
                   (process.error() == QProcess::FailedToStart
                        ? u"not installed"_s
                        : QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// cups-pdf's "Out" setting for this user (Debian's: ${HOME}/PDF).
QString CupsPdfFolder()
{
    const passwd* user = getpwuid(getuid());
    // This folder stands when the configuration cannot be read or has no Out line.
    QString folder = u"/var/spool/cups-pdf/${USER}"_s;
    QFile conf(u"/etc/cups/cups-pdf.conf"_s);
    if (conf.open(QIODevice::ReadOnly)) {
        // With the multiline option ^ matches at each line start, so a line that begins with # is
        // passed over.
        static const QRegularExpression out(u"^Out\\s+(\\S.*)$"_s,
                                            QRegularExpression::MultilineOption);
        if (const auto match = out.match(QString::fromLocal8Bit(conf.readAll())); match.hasMatch())
            folder = match.captured(1).trimmed();
    }
    // Without a passwd entry the placeholders stay in the path as they are.
    if (user) {
        folder.replace(u"${HOME}"_s, QString::fromLocal8Bit(user->pw_dir));
        folder.replace(u"${USER}"_s, QString::fromLocal8Bit(user->pw_name));
    }
    return folder;
}

// Takes the first queue that lpstat lists with a cups-pdf device: "device for PDF: cups-pdf:/"
// gives the name PDF. The reason must not be null. If lpstat itself failed, its reason is kept
// rather than replaced by the one about no queue.
std::optional<CupsPdfQueue> FindCupsPdfQueue(QString* why)
{
    const QString devices = Cups(u"lpstat"_s, {u"-v"_s}, why);
    static const QRegularExpression device(u"^device for (\\S+): cups-pdf:/"_s,
                                           QRegularExpression::MultilineOption);
    const auto match = device.match(devices);
    if (!match.hasMatch()) {
        if (why->isEmpty())
            *why = u"no queue prints to cups-pdf:/"_s;
        return std::nullopt;
    }
    return CupsPdfQueue{match.captured(1), CupsPdfFolder()};
}

// The queue, or the test skips (fails where DAYBROOK_REQUIRE_CUPS is set).
#define REQUIRE_CUPS_PDF_QUEUE(queue)                                                              \
    QString why;                                                                                   \
    const std::optional<CupsPdfQueue> queue = FindCupsPdfQueue(&why);                              \
    if (!queue) {                                                                                  \
        const QString message = u"No CUPS queue with cups-pdf to print on ("_s + why +             \
                                u"); .ci/run starts cupsd with one."_s;                            \
        if (qEnvironmentVariableIsSet("DAYBROOK_REQUIRE_CUPS"))                                    \
            QFAIL(qPrintable(message));                                                            \
        QSKIP(qPrintable(message));                                                                \
    }

} // namespace

// Both tests switch from the test printers to the system's own, which is a setting outside the
// fixture, and call SetTestPrinters again when they have printed. Each looks for the queue before
// it builds a fixture, so a skipped test sets nothing up.
class TestCupsPrinting : public QObject {
    Q_OBJECT

private slots:
    void entryOnCupsPdfQueue();
    void queueRefusingJobs_data();
    void queueRefusingJobs();
};

void TestCupsPrinting::entryOnCupsPdfQueue()
{
    REQUIRE_CUPS_PDF_QUEUE(queue);
    Fixture f;
    EntryDesk d = OpenDesk(f);
    UseSystemPrinters();
    QVERIFY2(InstalledPrinters().contains(queue->name),
             qPrintable(InstalledPrinters().join(u", ")));
    QVERIFY(SetCurrentPrinter(queue->name));
    gCurrentEntryID =
        f.AddEntry(d.user, QDate(2002, 3, 15), u"1405"_s, u"Through CUPS"_s, d.mum, d.work);
    d.w->journalTab->ShowEntry();
    // The folder belongs to the user and may already hold files, so the new one is found by
    // comparing with this list.
    const QStringList before = PdfFiles(queue->folder);
    d.w->journalTab->cmdPrint->click();
    SetTestPrinters({});
    QCOMPARE(d.w->lblStatus->text(), u"Entry has been sent to the Printer."_s);

    // cups-pdf writes the file when the job is done.
    QString written;
    // While lpstat still lists a job for the queue the file may be missing or half written, so the
    // folder is read only once the queue is empty. The path found is left in written for the
    // checks below.
    const auto jobDone = [&] {
        if (!Cups(u"lpstat"_s, {u"-o"_s, queue->name}).trimmed().isEmpty())
            return false;
        const QStringList now = PdfFiles(queue->folder);
        for (const QString& file : now)
            if (!before.contains(file))
                written = QDir(queue->folder).filePath(file);
        return !written.isEmpty();
    };
    // The condition is tried again and again and the wait ends as soon as it holds; the two
    // minutes are only the upper limit.
    QTRY_VERIFY2_WITH_TIMEOUT(jobDone(), qPrintable(u"no new PDF file in "_s + queue->folder),
                              120000);
    SavePdfShot(written, u"printing-cups"_s);
    const QString printed = PdfText(written);
    // These are regular expressions: " +" accepts any number of blanks, as PdfText gives the gaps
    // only roughly.
    for (const char* expected : {"Date: 3/15/2002 +Time: 1405 +Title: Through CUPS",
                                 "Text of Through CUPS", "Person: Mum +Category: Work"})
        QVERIFY2(printed.contains(QRegularExpression(QString::fromLatin1(expected))),
                 qPrintable(QString::fromLatin1(expected) + u" in:\n"_s + printed));
    // A failed check returns before this, so the file is then still there to look at.
    QFile::remove(written);
}

void TestCupsPrinting::queueRefusingJobs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("confirmation"); // answered Yes; empty: none asked
    QTest::newRow("Print Entry") << u"cmdPrint"_s << QString();
    // The list holds a single entry, so the question about merging does not come up and one answer
    // is enough.
    QTest::newRow("Print All Entries Listed")
        << u"cmdPrintListed"_s << u"Confirm Actual Entry List Printing"_s;
    QTest::newRow("Print Report") << u"cmdPrintReport"_s << QString();
}

// A queue set to refuse jobs (cupsreject) takes none: the status line says
// nothing was printed and gives CUPS's reason, the one the queue was given.
void TestCupsPrinting::queueRefusingJobs()
{
    QFETCH(QString, button);
    QFETCH(QString, confirmation);
    REQUIRE_CUPS_PDF_QUEUE(queue);
    // Set up before the queue is told to refuse, so that it accepts jobs again however the test
    // ends, a failed check included.
    const auto accepting = qScopeGuard([&] { Cups(u"cupsaccept"_s, {queue->name}); });
    // The reason is still empty here, because a queue was found; any text in it afterwards means
    // that cupsreject failed.
    Cups(u"cupsreject"_s, {u"-r"_s, u"Out of paper"_s, queue->name}, &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    Fixture f;
    EntryDesk d = OpenDesk(f);
    UseSystemPrinters();
    const auto testPrinters = qScopeGuard([] { SetTestPrinters({}); });
    QVERIFY(SetCurrentPrinter(queue->name));
    // One setup serves all three buttons: Print Entry takes the entry shown on the Journal tab,
    // the other two take the list.
    gCurrentEntryID =
        f.AddEntry(d.user, QDate(2002, 3, 15), u"1405"_s, u"Refused"_s, d.mum, d.work);
    d.w->journalTab->ShowEntry();
    ListEntries(d.w, d.user, u"All"_s);
    if (!confirmation.isEmpty())
        f.boxes.Answer(confirmation, vbYes);
    const QStringList before = PdfFiles(queue->folder);
    const int beeps = BeepCount();
    // The button is found by its object name, which the data rows give.
    d.w->findChild<QPushButton*>(button)->click();

    QCOMPARE(
        d.w->lblStatus->text(),
        u"Nothing was printed.  Destination \"%1\" is not accepting jobs. Reason: Out of paper"_s
            .arg(queue->name));
    QCOMPARE(BeepCount(), beeps + 1);
    // Nothing may be left waiting in the queue and no file may have appeared, so the job was
    // refused and not just delayed.
    QCOMPARE(Cups(u"lpstat"_s, {u"-o"_s, queue->name}).trimmed(), QString());
    QCOMPARE(PdfFiles(queue->folder), before);
}

QTEST_MAIN(TestCupsPrinting)
#include "test_cups_printing.moc"
