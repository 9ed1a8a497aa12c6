// The Lookup report, read back from the PDF file.
#include "controls/beep.h"
#include "controls/mouse_pointer.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "entries/entry_desk.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "platform/characters.h"
#include "print_desk.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills a journal, lists its entries in the window, clicks the print button and reads the report
// back two ways: as lines of the PDF saved in the fixture's folder, and as the text of the job
// held by SeenJobs. The job text keeps the blanks at the ends of rows, so exact column widths are
// checked there. Other tests cover dates that widen a column, the question asked before a long
// report, and cancelling while the report is under way. Answers to message boxes are queued before
// the click that brings the boxes up.
const QString kLong = u"Long Report Warning"_s;
// Columns start at 0, 10, 20, 50 and 70, so mid(10) drops the date column together with its gap.
const QString kHeading =
    u"Date      Time      Title                         Person              Category"_s;
const QString kUnderline =
    u"====      ====      =====                         ======              ========"_s;

QString Blanks(int count) { return QString(count, u' '); }

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for its
// namesake.
class TestLookupReport : public QObject {
    Q_OBJECT

private slots:
    void reportColumns();
    void yearsOfOtherCenturies();
    void rowsAndQuestion_data();
    void rowsAndQuestion();
    void longReportAnswersAndCancels_data();
    void longReportAnswersAndCancels();
};

void TestLookupReport::reportColumns()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    const QString forty = u"A title of exactly forty characters, yes"_s;
    QCOMPARE(forty.size(), 40);
    // Both texts are too long for their columns: the time is cut to 8 characters, 10:30:15, and
    // the title to 28, ending in "cha".
    f.AddEntry(d.user, QDate(2002, 3, 1), u"10:30:15 PM"_s, forty, d.mum, d.work);
    f.AddEntry(d.user, QDate(2002, 3, 2), u"0800"_s, u"Short"_s, 0, d.work);
    f.AddEntry(d.user, QDate(2002, 12, 3), u" 1200 "_s, u"  Nobody  "_s, d.mum, 0);
    // The cut counts a character of two UTF-16 units as one: it stays whole.
    f.AddEntry(d.user, QDate(2002, 12, 4), u"1300"_s, QString(27, u'x') + u"\U0001F600 end"_s, 0,
               0);
    f.Exec(u"UPDATE Person SET PersonName=? WHERE PersonID=?"_s,
           {u"Mum with a long name, cut"_s, d.mum});
    // The last argument appears as the report's second line. It does not narrow the rows here: the
    // two entries without a person are expected too.
    ListEntries(d.w, d.user, u"Person of: Mum"_s);
    // Leaves the first row, so that position 0 after the click shows the report itself put the
    // recordset back there.
    gLookupRS->MoveLast();
    d.w->lookupTab->cmdPrintReport->click();

    const QStringList files = PdfFiles(f.folder());
    QCOMPARE(files.size(), 1);
    const QString path = QDir(f.folder()).filePath(files[0]);
    QCOMPARE(d.w->lblStatus->text(), u"Report has been sent to the Printer.  Saved as "_s + path);
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(gLookupRS->AbsolutePosition(), 0);
    QCOMPARE(MousePointer(d.w), vbDefault);
    SavePdfShot(path, u"printing-report"_s);

    // Rows are 90 characters: the PDF loses only the blanks at their ends,
    // and the emoji reads back as blanks (Courier New has no text for it).
    const QStringList rows = {
        u"03/01/02  10:30:15  A title of exactly forty cha  Mum with a long na  Work"_s +
            Blanks(16),
        u"03/02/02  0800      Short"_s + Blanks(25) + Blanks(20) + u"Work"_s + Blanks(16),
        u"12/03/02  1200      Nobody"_s + Blanks(24) + u"Mum with a long na"_s + Blanks(22),
        u"12/04/02  1300      "_s + QString(27, u'x') + u"\U0001F600"_s + Blanks(42),
    };
    const QStringList report = {
        Blanks(32) + u"Daybrook Lookup Report"_s,
        u"Person of: Mum"_s,
        u"Printed Date: 03/15/02    Time: 02:05 PM"_s,
        QString(),
        kHeading,
        kUnderline,
        rows[0],
        rows[1],
        rows[2],
        rows[3],
        QString(),
        u"Matches: 4"_s,
    };
    QStringList trimmed;
    // Turns the full report into what the PDF can give back: the emoji becomes one blank, then
    // blanks at line ends go. In the last row both steps matter, as the emoji is followed only by
    // blanks.
    for (const QString& line : report)
        trimmed
            << QString(line).replace(u"\U0001F600"_s, u" "_s).remove(QRegularExpression(u" +$"_s));
    QCOMPARE(PdfLines(path), trimmed);

    QCOMPARE(seen.jobs.size(), 1);
    QCOMPARE(seen.jobs[0].jobName, u"Daybrook Lookup Report"_s);
    QCOMPARE(seen.jobs[0].text(), report.join(u'\n') + u"\n"_s);
    // Counts characters, not UTF-16 units: the emoji row has a size() of 91 but must still fill 90
    // columns.
    for (const QString& row : rows)
        QCOMPARE(CharacterCount(row), 90);
    QCOMPARE(seen.jobs[0].document->defaultFont().family(), u"Courier New"_s);
    QCOMPARE(seen.jobs[0].document->defaultFont().pointSizeF(), 10.0);
}

// Years outside 1930-2029 print with four digits, as the Lookup list shows
// them; the date column then widens for all rows.
void TestLookupReport::yearsOfOtherCenturies()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    // The two-digit range is tested at both edges, 1930 and 2029, and just past its end in 2030.
    // Four-digit dates have no leading zeros: 1/2/2030 beside 01/01/30.
    const struct {
        QDate date;
        QString shown;
    } dates[] = {
        {QDate(1925, 3, 15), u"3/15/1925"_s}, {QDate(2025, 3, 15), u"03/15/25"_s},
        {QDate(1930, 1, 1), u"01/01/30"_s},   {QDate(2029, 12, 31), u"12/31/29"_s},
        {QDate(2030, 1, 2), u"1/2/2030"_s},   {QDate(1899, 12, 31), u"12/31/1899"_s},
    };
    for (const auto& e : dates)
        f.AddEntry(d.user, e.date, u"1200"_s, u"On "_s + e.shown);
    ListEntries(d.w, d.user, u"All"_s);
    d.w->lookupTab->cmdPrintReport->click();
    const QStringList files = PdfFiles(f.folder());
    QCOMPARE(files.size(), 1);
    const QStringList lines = PdfLines(QDir(f.folder()).filePath(files[0]));
    QCOMPARE(seen.jobs.size(), 1);
    const QStringList printed = seen.jobs[0].text().split(u'\n');

    // The longest date, 12/31/1899, takes 10 characters; with the gap of two the column is 12
    // wide, hence "Date" and 8 blanks.
    QVERIFY(printed.contains(u"Date"_s + Blanks(8) + kHeading.mid(10)));
    QVERIFY(printed.contains(u"===="_s + Blanks(8) + kUnderline.mid(10)));
    for (const auto& e : dates) {
        const QString title = u"On "_s + e.shown;
        // Widths are 12 for the date, 10 for the time, 30 for the title and 40 for the empty
        // person and category. "On 12/31/1899" has 13 characters, so 17 blanks follow it.
        const QString row = e.shown.leftJustified(12) + u"1200"_s + Blanks(6) + title +
                            Blanks(30 - title.size()) + Blanks(40);
        QVERIFY2(printed.contains(row), qPrintable(row));
        QVERIFY2(lines.contains(row.trimmed()), qPrintable(row));
    }
}

void TestLookupReport::rowsAndQuestion_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("answer"); // to the long-report question; 0: not asked
    QTest::addColumn<bool>("printed");

    QTest::newRow("no rows") << 0 << 0 << false;
    QTest::newRow("one row") << 1 << 0 << true;
    // 50 and 51 stand on either side of the limit: the question comes only above 50 rows.
    QTest::newRow("50 rows: not asked") << 50 << 0 << true;
    QTest::newRow("51 rows: Yes") << 51 << int(vbYes) << true;
    QTest::newRow("51 rows: No") << 51 << int(vbNo) << false;
}

void TestLookupReport::rowsAndQuestion()
{
    QFETCH(int, rows);
    QFETCH(int, answer);
    QFETCH(bool, printed);

    Fixture f;
    EntryDesk d = OpenDesk(f);
    for (int i = 0; i < rows; ++i)
        f.AddEntry(d.user, QDate(2001, 1, 1).addDays(i), u"0800"_s, u"Day %1"_s.arg(i));
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    if (answer != 0)
        f.boxes.Answer(kLong, answer);
    // A text of the test's own, so that "Nothing to Print." can only come from the click.
    d.w->lblStatus->setText(u"Before"_s);
    const int beeps = BeepCount();
    d.w->lookupTab->cmdPrintReport->click();

    QCOMPARE(f.boxes.Titles(), answer != 0 ? QStringList{kLong} : QStringList());
    if (answer != 0) {
        QCOMPARE(f.boxes.shown[0].text,
                 u"This report may be more than One Page.\r\n\r\nIs it still OK to Print?"_s);
        QCOMPARE(f.boxes.shown[0].defaultButton(), int(vbYes));
    }
    const QStringList files = PdfFiles(f.folder());
    QCOMPARE(files.size(), printed ? 1 : 0);
    QCOMPARE(BeepCount(), beeps + (rows == 0 ? 1 : 0));
    if (rows == 0)
        QCOMPARE(d.w->lblStatus->text(), u"Nothing to Print."_s);
    // Without a file there is no files[0] to read.
    if (!printed)
        return;
    const QStringList lines = PdfLines(QDir(f.folder()).filePath(files[0]));
    // Six lines stand above the rows (name, list caption, printing time, blank, heading,
    // underline) and two below (blank, matches). The first row is therefore lines[6].
    QCOMPARE(lines.size(), 8 + rows);
    QCOMPARE(lines.last(), u"Matches: %1"_s.arg(rows));
    QCOMPARE(lines[lines.size() - 2], QString());
    // 24 characters take in the date, the time and "Day " but stop before the day's number.
    QCOMPARE(lines[6].left(24), u"01/01/01  0800      Day "_s);
}

// Counts the paint events of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        // False passes the event on; true would keep the label from painting at all.
        return false;
    }
};

// While a long report is made and printed the window answers: a timer
// fires, the status line repaints, and Cancel in the progress box stops the
// report before anything is written.
void TestLookupReport::longReportAnswersAndCancels_data()
{
    QTest::addColumn<int>("key"); // sent to the focused widget; 0: a click on Cancel
    QTest::newRow("click on Cancel") << 0;
    QTest::newRow("Space on Cancel") << int(Qt::Key_Space);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestLookupReport::longReportAnswersAndCancels()
{
    QFETCH(int, key);
    Fixture f;
    EntryDesk d = OpenDesk(f);
    // Far more than 50 rows, so the question is asked and the work lasts long enough for the timer
    // to act within it.
    AddDays(f, d.user, 5000);
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    f.boxes.Answer(kLong, vbYes);
    SetPrintProgressDelay(0);
    // Restores the delay even when a failed check returns early, so later tests do not run with 0.
    const auto delay = qScopeGuard([] { SetPrintProgressDelay(500); });
    Paints paints(d.w->lblStatus);
    int ticks = 0, paintsBefore = 0;
    bool cancelled = false;
    QTimer timer;
    // Works in two steps, ignoring ticks until the progress box is visible. The first tick asks
    // for a repaint of the status line; a later one cancels, but only once that repaint has been
    // counted. Cancelling thus proves that both timer and paint events got through during the
    // report.
    connect(&timer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (cancelled || !box || !box->isVisible())
            return;
        if (++ticks == 1) {
            SaveShot(box, u"printing-progress"_s);
            paintsBefore = paints.count;
            // update() only schedules a paint, which needs the event loop to run; repaint() would
            // paint at once and prove nothing.
            d.w->lblStatus->update();
        } else if (paints.count > paintsBefore) {
            auto* cancel = box->findChild<QPushButton*>();
            if (!cancel)
                return;
            if (key == 0) {
                QTest::mouseClick(cancel, Qt::LeftButton);
            } else {
                // A key reaches Cancel only if it has the focus. A failed check here leaves just
                // the lambda, with cancelled still false.
                QCOMPARE(QApplication::focusWidget(), cancel);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            }
            cancelled = true;
        }
    });
    // An interval of 0 fires whenever events are processed, which must happen inside the click
    // below, since the timer is stopped right after it.
    timer.start(0);
    const int beeps = BeepCount();
    d.w->lookupTab->cmdPrintReport->click();
    timer.stop();

    QVERIFY(ticks >= 2);
    QVERIFY(paints.count > paintsBefore);
    QVERIFY(cancelled);
    QCOMPARE(d.w->lblStatus->text(), u"Nothing was printed.  Printing was cancelled."_s);
    // Cancelling is silent, unlike printing an empty list, which beeps once.
    QCOMPARE(BeepCount(), beeps);
    QCOMPARE(PdfFiles(f.folder()), QStringList());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(MousePointer(d.w), vbDefault);
}

QTEST_MAIN(TestLookupReport)
#include "test_lookup_report.moc"
