// Print Entry and Print All Entries Listed, read back from the PDF files.
#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "controls/mouse_pointer.h"
#include "controls/printers.h"
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "formats/rich_text.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "print_desk.h"
#include "support/fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// These titles pick the question that an answer is meant for, and listedPrinting also compares
// them with the titles of the boxes shown.
const QString kConfirm = u"Confirm Actual Entry List Printing"_s;
const QString kLong = u"Long Report Warning"_s;
const QString kMerge = u"Merged the Entries"_s;
// The line that follows each entry in a merged job, exactly 80 signs wide.
const QString kSeparator = QString(80, u'=');

// Ends with a paragraph in a large red font, which the footer must not take.
const QString kRedEnding =
    u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Times New Roman;}}{\\colortbl\\red0\\green0"
    u"\\blue0;\\red255\\green0\\blue0;}\\pard\\plain\\f0\\fs24 We walked by the river.\\par "
    u"\\plain\\f0\\fs48\\cf1 Big red end\\par }"_s;

// The first block whose text starts with `start`.
QTextBlock BlockStarting(const QTextDocument& document, const QString& start)
{
    // When no block matches, the result is an invalid block, which VerifyBlockFont reports as a
    // failure.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().startsWith(start))
            return block;
    return {};
}

// Every character of the block is drawn in this font and colour.
void VerifyBlockFont(const QTextDocument& document, const QTextBlock& block, const QString& family,
                     double points, bool bold, QColor colour)
{
    // An invalid block has no fragments, so without this check the loop would run zero times and
    // pass. A failed check returns only from this function; the calling test is marked as failed
    // but goes on.
    QVERIFY(block.isValid());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const QFont font = EffectiveFont(format, document.defaultFont());
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        // Text without a colour of its own has no foreground brush, and asking that brush for its
        // colour would not tell how the text is drawn. It is taken as black.
        const QColor drawn = format.foreground().style() == Qt::NoBrush
                                 ? QColor(Qt::black)
                                 : format.foreground().color();
        QCOMPARE(drawn, colour);
    }
}

// Three entries of Ann's, one without a person, one without a category.
// What a screen reader would hear of the rows of a grid while it exists:
// each change of its current row or selection (which the view announces as
// focus and selection events) and each time it takes the focus.
class GridEvents : public QObject {
public:
    explicit GridEvents(QTableView* grid)
    {
        // The slots copy this local function, so it may end with the constructor. The pointer it
        // holds stays good because the connections have this object as their context and end with
        // it.
        const auto heard = [this](const QString& what) { events << what; };
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [=](const QModelIndex& now) { heard(u"row %1 current"_s.arg(now.row())); });
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [=] { heard(u"selection"_s); });
        connect(qApp, &QApplication::focusChanged, this, [=](QWidget*, QWidget* now) {
            // The focus may go to a child of the grid, such as its viewport, and that counts too.
            // The new widget is null when the application loses the focus.
            if (now && (now == grid || grid->isAncestorOf(now)))
                heard(u"focus"_s);
        });
    }
    QStringList events;
};

// Each print button, with the answers to the questions it asks.
void PrintButtonCases()
{
    QTest::addColumn<QString>("button");
    // Two answers, first to the confirmation and then to the question about merging; an empty list
    // means that the button asks nothing.
    QTest::addColumn<QList<int>>("confirmMerge");

    QTest::newRow("Print Entry") << u"cmdPrint"_s << QList<int>{};
    QTest::newRow("listed, merged") << u"cmdPrintListed"_s << QList<int>{vbYes, vbYes};
    QTest::newRow("listed, one job each") << u"cmdPrintListed"_s << QList<int>{vbYes, vbNo};
    QTest::newRow("report") << u"cmdPrintReport"_s << QList<int>{};
}

// The case's button, its questions answered as the case says.
QPushButton* PrintButton(Fixture& f, frmJournal* w)
{
    // QFETCH reads the current data row, so this works only in tests whose data function is
    // PrintButtonCases. The answers are lined up here, before the caller clicks.
    QFETCH(QString, button);
    QFETCH(QList<int>, confirmMerge);
    if (!confirmMerge.isEmpty()) {
        f.boxes.Answer(kConfirm, confirmMerge[0]);
        f.boxes.Answer(kMerge, confirmMerge[1]);
    }
    return w->findChild<QPushButton*>(button);
}

void AddThreeEntries(Fixture& f, const EntryDesk& d)
{
    // The dates rise with the numbers in the titles, so the list, which is sorted by date, has Day
    // 1 in row 0. An id of 0 stands for no person or no category.
    f.AddEntry(d.user, QDate(2002, 3, 1), u"0800"_s, u"Day 1"_s, d.mum, d.work);
    f.AddEntry(d.user, QDate(2002, 3, 2), u"0900"_s, u"Day 2"_s, 0, d.work);
    f.AddEntry(d.user, QDate(2002, 3, 3), u"1000"_s, u"Day 3"_s, d.mum, 0);
}

} // namespace

// Each printing test opens a fresh fixture, presses the real button and looks at what came of it:
// the PDF files in the fixture's folder, the copied documents, the status line, the boxes shown
// and the state of the list. The expected pages count on the fixture's clock standing at 03/15/02
// 02:05 PM.
class TestEntryPrinting : public QObject {
    Q_OBJECT

private slots:
    void printEntryPage();
    void printEntryWhileEditing();
    void printEntryWithNothingShown();
    void listedPrinting_data();
    void listedPrinting();
    void listedPagesCarryTheirOwnEntry();
    void failedJobTellsTheUser_data();
    void failedJobTellsTheUser();
    void longPrintShowsProgress();
    void printingLeavesTheListAlone_data();
    void printingLeavesTheListAlone();
    void printButtonsFitTheLookupTab();
};

void TestEntryPrinting::printEntryPage()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    gCurrentEntryID =
        f.AddEntry(d.user, QDate(2002, 3, 15), u"1405"_s, u"Spring walk"_s, d.mum, d.work);
    // The text is replaced before ShowEntry, because the page is printed from what the Journal tab
    // shows.
    f.Exec(u"UPDATE Entry SET EntryDescription=? WHERE EntryID=?"_s, {kRedEnding, gCurrentEntryID});
    d.w->journalTab->ShowEntry();
    d.w->journalTab->cmdPrint->click();

    const QStringList files = PdfFiles(f.folder());
    QCOMPARE(files.size(), 1);
    const QString path = QDir(f.folder()).filePath(files[0]);
    QCOMPARE(d.w->lblStatus->text(), u"Entry has been sent to the Printer.  Saved as "_s + path);
    QCOMPARE(MousePointer(d.w), vbDefault);
    SavePdfShot(path, u"printing-entry"_s);

    const QStringList lines = PdfLines(path);
    QVERIFY2(lines.size() > 5, qPrintable(lines.join(u'\n')));
    QCOMPARE(lines[0], u"Date: 3/15/2002     Time: 1405       Title: Spring walk"_s);
    QCOMPARE(lines[1], QString());
    // The text and the footer are proportional: only their words read back exactly.
    const QString printed = PdfText(path);
    // These are regular expressions. The last one ends in $, so nothing may follow the line with
    // the printing time.
    for (const char* expected :
         {"\nWe walked by the river\\.\n", "\nBig red end\n", "\nPerson: Mum +Category: Work\n",
          "\nPrinted: 03/15/02 +02:05 PM\n$"})
        QVERIFY2(printed.contains(QRegularExpression(QString::fromLatin1(expected))),
                 qPrintable(QString::fromLatin1(expected) + u" in:\n"_s + printed));

    // Text read back from the PDF says nothing of fonts and colours, so those are checked on the
    // copied document.
    QCOMPARE(seen.jobs.size(), 1);
    QCOMPARE(seen.jobs[0].jobName, u"Daybrook Entry"_s);
    const QTextDocument& document = *seen.jobs[0].document;
    QCOMPARE(seen.jobs[0].text(),
             u"Date: 3/15/2002     Time: 1405       Title: Spring walk\n\nWe walked by the "
             u"river.\nBig red end\n\nPerson: Mum     Category: Work\nPrinted: 03/15/02  02:05 "
             u"PM\n"_s);
    VerifyBlockFont(document, BlockStarting(document, u"Date: "_s), u"Courier New"_s, 10, false,
                    Qt::black);
    // RTF gives font sizes in half points, so \fs48 is 24 pt, and \cf1 is the second colour of the
    // table, red. The footer below must come out in its own small bold black font although it
    // follows this paragraph.
    VerifyBlockFont(document, BlockStarting(document, u"Big red"_s), u"Times New Roman"_s, 24,
                    false, Qt::red);
    VerifyBlockFont(document, BlockStarting(document, u"Person: "_s), u"Arial"_s, 9.75, true,
                    Qt::black);
    VerifyBlockFont(document, BlockStarting(document, u"Printed: "_s), u"Arial"_s, 9.75, true,
                    Qt::black);
    SaveShot(d.w, u"printing-journal-tab"_s);
}

void TestEntryPrinting::printEntryWhileEditing()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    StartEntry(d.w, u"Not saved yet"_s, u"Still typing"_s);
    // Neither value would have to be valid for an entry that is only printed: the page shows what
    // the fields hold, here an odd time and a person who is not in the table.
    d.w->journalTab->txtEntryTime->setText(u"7a"_s);
    d.w->journalTab->dbcboEntryPerson->setText(u"Someone new"_s);
    d.w->journalTab->cmdPrint->click();

    QCOMPARE(seen.jobs.size(), 1);
    QCOMPARE(seen.jobs[0].text(),
             u"Date: 3/15/2002     Time: 7a       Title: Not saved yet\n\nStill typing\n\n"
             u"Person: Someone new     Category: \nPrinted: 03/15/02  02:05 PM\n"_s);
    // Printing must neither save the entry nor end the editing: the tab is still adding, the title
    // is still there and the table is still empty.
    QCOMPARE(d.w->journalTab->entryState(), JournalTab::EntryState::Adding);
    QCOMPARE(d.w->journalTab->txtEntryTitle->text(), u"Not saved yet"_s);
    QCOMPARE(f.Scalar(u"SELECT COUNT(*) FROM Entry"_s).toInt(), 0);
}

void TestEntryPrinting::printEntryWithNothingShown()
{
    Fixture f;
    EntryDesk d = OpenDesk(f); // Ann has no entries: the tab is empty
    // The counter runs on through the whole program, so only the difference is compared.
    const int beeps = BeepCount();
    d.w->journalTab->cmdPrint->click();
    QCOMPARE(d.w->lblStatus->text(), u"Nothing to Print."_s);
    QCOMPARE(BeepCount(), beeps + 1);
    QCOMPARE(MousePointer(d.w), vbDefault);
    QVERIFY(PdfFiles(f.folder()).isEmpty());
}

void TestEntryPrinting::listedPrinting_data()
{
    QTest::addColumn<int>("entries");
    // The answers stand in the order in which the questions come: confirmation, long list,
    // merging. A 0 means that the question must not appear at all.
    QTest::addColumn<QList<int>>("confirmLongMerge"); // answers, 0 where not asked
    QTest::addColumn<int>("pdfFiles");
    QTest::addColumn<int>("separators");

    // A single entry takes the merged path, so it gets one file and a separator, where separate
    // jobs have none.
    QTest::newRow("one entry: merged without asking") << 1 << QList<int>{vbYes, 0, 0} << 1 << 1;
    QTest::newRow("three merged") << 3 << QList<int>{vbYes, 0, vbYes} << 1 << 3;
    QTest::newRow("three, one job each") << 3 << QList<int>{vbYes, 0, vbNo} << 3 << 0;
    QTest::newRow("three, not confirmed") << 3 << QList<int>{vbNo, 0, 0} << 0 << 0;
    QTest::newRow("50: no long-list warning") << 50 << QList<int>{vbNo, 0, 0} << 0 << 0;
    // The warning comes with the 51st entry. Refusing it ends everything, so the question about
    // merging is not reached and no file is made.
    QTest::newRow("51: warning refused") << 51 << QList<int>{vbYes, vbNo, 0} << 0 << 0;
}

void TestEntryPrinting::listedPrinting()
{
    QFETCH(int, entries);
    QFETCH(QList<int>, confirmLongMerge);
    QFETCH(int, pdfFiles);
    QFETCH(int, separators);

    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    for (int i = 1; i <= entries; ++i)
        f.AddEntry(d.user, QDate(2002, 1, 1).addDays(i), u"0800"_s, u"Day %1"_s.arg(i), d.mum,
                   d.work);
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    gLookupRS->MoveLast(); // the list ends where printing began it anew
    d.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
    // A text of the test's own shows later whether a refused printing left the status line alone.
    d.w->lblStatus->setText(u"Before"_s);
    const QString titles[] = {kConfirm, kLong, kMerge};
    QStringList asked;
    // The same loop lines up the answers and builds the list of expected titles, so the two cannot
    // drift apart.
    for (int i = 0; i < 3; ++i) {
        if (confirmLongMerge[i] != 0) {
            f.boxes.Answer(titles[i], confirmLongMerge[i]);
            asked << titles[i];
        }
    }
    d.w->lookupTab->cmdPrintListed->click();

    // Comparing the whole list catches a box too many, one too few and a wrong order.
    QCOMPARE(f.boxes.Titles(), asked);
    QCOMPARE(f.boxes.shown[0].text,
             u"Are you Sure you want to Print the Actual Entry Pages for All those listed in the "
             u"Grid (a Total of %1)?"_s.arg(entries));
    // The questions that lead to much paper default to No, while the one that saves paper defaults
    // to Yes.
    QCOMPARE(f.boxes.shown[0].defaultButton(), int(vbNo));
    if (asked.contains(kLong)) {
        QCOMPARE(f.boxes.shown[1].text,
                 u"This list contains more than 50 Entries.\r\n\r\nIs it still OK to Print?"_s);
        QCOMPARE(f.boxes.shown[1].defaultButton(), int(vbNo));
    }
    if (asked.contains(kMerge)) {
        QCOMPARE(f.boxes.shown.last().text,
                 u"Do you want the Entries Merged to Save Paper?\r\n\r\n'NO' for Single Page Per "
                 u"Entry."_s);
        QCOMPARE(f.boxes.shown.last().defaultButton(), int(vbYes));
    }

    const QStringList files = PdfFiles(f.folder());
    QCOMPARE(files.size(), pdfFiles);
    QCOMPARE(seen.jobs.size(), pdfFiles);
    // After a refusal the user stays on the Lookup tab with the old status text. The checks
    // further down need at least one file, so the test ends here.
    if (pdfFiles == 0) {
        QCOMPARE(d.w->lblStatus->text(), u"Before"_s);
        QCOMPARE(d.w->sstabMain->currentIndex(), int(frmJournal::TabLookup));
        return;
    }
    // After printing, the Journal tab is in front and the list stands on its first row, although
    // it was on its last one before.
    QCOMPARE(d.w->sstabMain->currentIndex(), int(frmJournal::TabJournal));
    QCOMPARE(gLookupRS->AbsolutePosition(), 0);
    QCOMPARE(MousePointer(d.w), vbDefault);
    QVERIFY(
        d.w->lblStatus->text().startsWith(u"Entries has been sent to the Printer.  Saved as "_s));

    SavePdfShot(QDir(f.folder()).filePath(files[0]),
                u"printing-listed "_s + QString::fromLatin1(QTest::currentDataTag()));
    QStringList printed;
    for (const QString& file : files)
        printed << PdfLines(QDir(f.folder()).filePath(file)).join(u'\n');
    const QString all = printed.join(u'\n');
    QCOMPARE(all.count(kSeparator), separators);
    // A line with even one sign more than the separator's 80 fails here.
    QCOMPARE(all.count(QRegularExpression(u"^={81}"_s, QRegularExpression::MultilineOption)), 0);
    // Counted over all the files together, there is one header line for each entry, however the
    // entries are spread over jobs.
    QCOMPARE(all.count(QRegularExpression(u"^Date: "_s, QRegularExpression::MultilineOption)),
             entries);
    // One job per entry: each file holds one page, each page starts with
    // its empty line; merged, the separator follows each page.
    for (const SeenJobs::Job& job : seen.jobs) {
        QVERIFY2(job.text().startsWith(u"\nDate: "_s), qPrintable(job.text()));
        // No separators means separate jobs here, since the cases without files have already
        // returned. With three entries that gives one header in each of three jobs, or three
        // headers in the one merged job.
        QCOMPARE(job.text().count(u"Date: "_s), separators == 0 ? 1 : entries);
        QCOMPARE(job.text().endsWith(u"\n"_s + kSeparator + u"\n"_s), separators > 0);
        QCOMPARE(job.jobName, separators == 0 ? u"Daybrook Entry"_s : u"Daybrook Entries"_s);
    }
    // With several files the status line gives their number and folder, as in "3 PDF files in",
    // instead of a single path.
    if (separators == 0)
        QCOMPARE(
            d.w->lblStatus->text(),
            u"Entries has been sent to the Printer.  Saved as %1 PDF files in %2"_s.arg(pdfFiles)
                .arg(f.folder()));
}

// Each page shows its own row, and the entry's text from its own row.
void TestEntryPrinting::listedPagesCarryTheirOwnEntry()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    AddThreeEntries(f, d);
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    d.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
    f.boxes.Answer(kConfirm, vbYes);
    f.boxes.Answer(kMerge, vbYes);
    d.w->lookupTab->cmdPrintListed->click();

    QCOMPARE(seen.jobs.size(), 1);
    // The title fills %3 in both places. One call of arg replaces all five places at once, so a
    // value is not searched for further places. A missing person or category leaves only its label
    // and the blanks.
    const QString page = u"\nDate: %1     Time: %2       Title: %3\n\nText of %3\n\nPerson: %4     "
                         u"Category: %5\nPrinted: 03/15/02  02:05 PM\n\n"_s +
                         kSeparator + u"\n"_s;
    QCOMPARE(seen.jobs[0].text(),
             page.arg(u"3/1/2002"_s, u"0800"_s, u"Day 1"_s, u"Mum"_s, u"Work"_s) +
                 page.arg(u"3/2/2002"_s, u"0900"_s, u"Day 2"_s, QString(), u"Work"_s) +
                 page.arg(u"3/3/2002"_s, u"1000"_s, u"Day 3"_s, u"Mum"_s, QString()));
    // After a separator the header is in Courier New as the first one is.
    const QTextDocument& document = *seen.jobs[0].document;
    // The separator lies between the first page and this one, so its format could carry over into
    // this header.
    QTextBlock second = BlockStarting(document, u"Date: 3/2/2002"_s);
    VerifyBlockFont(document, second, u"Courier New"_s, 10, false, Qt::black);
    VerifyBlockFont(document, BlockStarting(document, u"Date: 3/1/2002"_s), u"Courier New"_s, 10,
                    false, Qt::black);
    // The Journal tab shows the list's first entry, which printing left current.
    QCOMPARE(d.w->journalTab->txtEntryTitle->text(), u"Day 1"_s);
}

void TestEntryPrinting::failedJobTellsTheUser_data() { PrintButtonCases(); }

// "Save as PDF" into a folder that cannot be made: the one printer there is fails.
void TestEntryPrinting::failedJobTellsTheUser()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    AddThreeEntries(f, d);
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    // The id is taken from the list's first row, so the Journal tab and the list both stand on Day
    // 1 whichever button is pressed.
    gCurrentEntryID = gLookupRS->Fields(u"EntryID"_s).Value().toLongLong();
    d.w->journalTab->ShowEntry();
    // A plain file takes the place where a folder would be needed, so no folder can be made below
    // it.
    QFile blocker(QDir(f.folder()).filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetPdfFolder(blocker.fileName() + u"/Documents"_s);
    QPushButton* print = PrintButton(f, d.w);
    const int beeps = BeepCount();
    print->click();

    QCOMPARE(d.w->lblStatus->text(), u"Nothing was printed.  The folder %1/Documents cannot be "
                                     u"created."_s.arg(blocker.fileName()));
    // One beep for the whole run, also where each of the three entries would be a job of its own:
    // printing stops at the first failure.
    QCOMPARE(BeepCount(), beeps + 1);
    QVERIFY(seen.jobs.isEmpty());
    QCOMPARE(PdfFiles(f.folder()), QStringList());
    // A failed printing leaves the tab, the list and the mouse pointer as they were.
    QCOMPARE(d.w->journalTab->txtEntryTitle->text(), u"Day 1"_s);
    QCOMPARE(gLookupRS->AbsolutePosition(), 0);
    QCOMPARE(MousePointer(d.w), vbDefault);
}

// A box over the window tells how far the jobs are and keeps the user out
// of the window meanwhile; it is gone when printing ends.
void TestEntryPrinting::longPrintShowsProgress()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    AddThreeEntries(f, d);
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    // Without a delay the box is there from the first job on, however quickly the jobs run.
    SetPrintProgressDelay(0);
    QStringList shown;
    // The click returns only when printing is over, so the box can be seen only from inside a job.
    // The observer notes its text once for each job.
    SetPrintJobObserver([&](const PrintJob&) {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        shown << (box && box->isVisible() ? box->labelText() : u"no box"_s);
    });
    f.boxes.Answer(kConfirm, vbYes);
    // Separate jobs are needed to see the box count from 1 to 3.
    f.boxes.Answer(kMerge, vbNo);
    d.w->lookupTab->cmdPrintListed->click();
    // The observer refers to a local list and the delay holds for the whole program, so both are
    // put back before the checks, which may return early.
    SetPrintJobObserver({});
    SetPrintProgressDelay(500);

    QCOMPARE(shown, (QStringList{u"Printing Entry 1 of 3..."_s, u"Printing Entry 2 of 3..."_s,
                                 u"Printing Entry 3 of 3..."_s}));
    QVERIFY(!QApplication::activeModalWidget());
    // No hidden box may be left as a child of the window either.
    QVERIFY(d.w->findChildren<QProgressDialog*>().isEmpty());
}

void TestEntryPrinting::printingLeavesTheListAlone_data() { PrintButtonCases(); }

// Printing reads the listed rows where they are: a screen reader hears of no
// row but the first, where printing the list begins it (Print Entry moves
// nothing).
void TestEntryPrinting::printingLeavesTheListAlone()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    SeenJobs seen;
    AddDays(f, d.user, 5);
    ListEntries(d.w, d.user, u"Show All Entries"_s);
    d.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
    d.w->activateWindow();
    // Widgets get the keyboard focus only in an active window, and the key events below go to the
    // focus widget.
    QVERIFY(QTest::qWaitForWindowActive(d.w));
    d.w->lookupTab->dbgrdLookup->setFocus();
    // Row 1 is made current so that the return to row 0 shows up as an event, and so that Print
    // Entry can be seen to leave the row alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(gLookupRS->AbsolutePosition(), 1);
    QPushButton* print = PrintButton(f, d.w);
    if (!print->isVisible()) // Print Entry, of the row's entry
        d.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
    // A widget on a tab that is not in front cannot take the focus, which is why the tab is
    // changed first.
    print->setFocus();
    QCOMPARE(QApplication::focusWidget(), print);
    // Created only now, so that the setting up, which itself moves the row and the focus, is not
    // recorded.
    GridEvents heard(d.w->lookupTab->dbgrdLookup);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QVERIFY(!seen.jobs.isEmpty());
    const bool listed = print->objectName() != u"cmdPrint"_s;
    // The filter keeps only the events that name a row. Reading the five entries by moving through
    // the list would add rows 1 to 4.
    QCOMPARE(heard.events.filter(u"row"_s),
             listed ? QStringList{u"row 0 current"_s} : QStringList());
    // Going back to the first row may change the selection once; the grid must not take the focus
    // from the button.
    QVERIFY(heard.events.count(u"selection"_s) <= 1);
    QVERIFY(!heard.events.contains(u"focus"_s));
    QCOMPARE(gLookupRS->AbsolutePosition(), listed ? 0 : 1);
    QCOMPARE(d.w->lookupTab->dbgrdLookup->currentIndex().row(), listed ? 0 : 1);
}

// The two buttons lie inside the Lookup tab's frame and nothing covers them.
void TestEntryPrinting::printButtonsFitTheLookupTab()
{
    Fixture f;
    EntryDesk d = OpenDesk(f);
    d.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
    SaveShot(d.w, u"printing-lookup-tab"_s);
    // The inner area and the geometry of a direct child use the same coordinates, those of the
    // frame. The check of the parent below makes the comparison valid.
    const QRect inside = d.w->lookupTab->fraLookup->contentsRect();
    for (QPushButton* button : {d.w->lookupTab->cmdPrintReport, d.w->lookupTab->cmdPrintListed}) {
        QVERIFY(button->isVisible());
        QCOMPARE(button->parentWidget(), d.w->lookupTab->fraLookup);
        QVERIFY2(inside.contains(button->geometry()), qPrintable(button->objectName()));
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
        // Only direct children are compared, as their geometries share one coordinate system.
        // Hidden ones cover nothing.
        for (QWidget* other :
             d.w->lookupTab->fraLookup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != button && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()),
                         qPrintable(button->objectName() + u" and "_s + other->objectName()));
        }
    }
    // The label beside the buttons still shows its whole text.
    auto* label = d.w->lookupTab->fraLookup->findChild<QLabel*>(u"Label20"_s);
    QVERIFY(label);
    // The text is measured with the label's own alignment and wrapping. If it needs more lines
    // than fit, the rectangle grows beyond the label and the check fails.
    const QRect needed = label->fontMetrics().boundingRect(
        label->contentsRect(), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
        label->text());
    QVERIFY2(label->contentsRect().contains(needed), qPrintable(label->text()));
}

QTEST_MAIN(TestEntryPrinting)
#include "test_entry_printing.moc"
