// Printing the Lookup list to "Save as PDF", the list shown in its grid as
// the Lookup tab shows it, on a journal made by the generator at start in a
// temporary folder. Prints, in one run:
// - Print Report of 100,000 rows over Qt alone laying out and writing the
//   same text on the same pages (goal: at most 2x);
// - Print All Entries Listed, merged, of 500 and of 2,000 entries: the time
//   per entry of the longer list over the shorter's (goal: about 1x, linear).
#include "bench_support.h"
#include "controls/dbgrid.h"
#include "controls/msgbox.h"
#include "controls/printers.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "platform/settings.h"
#include "printing/printing.h"
#include "privacy/account_keys.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr qint64 kUser = 2;

QString g_pdfFolder;
QString g_reportText; // the last report's text, for Qt alone

// The frame's calls that printing makes; the others are never reached.
class BenchFrame : public JournalFrame {
public:
    void SetStatus(const QString& text) override { status = text; }
    void ResetIdle() override {}
    void ShowTab(Tab) override {}
    int CurrentTab() const override { return TabLookup; }
    void OpenConfirmation(const QString&) override {}
    bool RefusedWhileWriting() override { return false; }
    void ApplyBackColor(qint64) override {}
    void ShowLookupEntry() override {}
    void ShowBiorhythm(bool) override {}
    std::optional<qint64> LookupRowEntry() override { return std::nullopt; }
    bool MoveLookupRow(LookupMove) override { return false; }
    void RefreshLookupList(bool) override {}
    void LookupItemAdded(Items) override {}
    void RefreshPickers() override {}
    void PrintEntry(const EntryPage&) override {}
    void PrintListedEntries(Recordset*) override {}
    void PrintLookupReport(Recordset*, const QString&) override {}
    QString status;
};

// The Lookup list of the first `rows` entries, newest first, in its grid.
struct ListedEntries {
    explicit ListedEntries(int rows)
        : datLookup(QStringLiteral("datLookup")), grid(QStringLiteral("dbgrdLookup"))
    {
        grid.setDataSource(&datLookup);
        grid.resize(800, 300);
        datLookup.Open(
            QStringLiteral(
                "SELECT TOP %1 EntryID, EntryDate, EntryTime, EntryTitle, PersonName, "
                "CategoryName FROM (Entry LEFT JOIN Person ON Entry.EntryPersonID=Person.PersonID) "
                "LEFT JOIN Category ON Entry.EntryCatID=Category.CategoryID WHERE "
                "Entry.PrivacyID=%2 ORDER BY EntryDate DESC, EntryTime DESC")
                .arg(rows)
                .arg(kUser));
        datLookup.Recordset()->MoveFirst();
    }
    DataControl datLookup;
    DBGrid grid;
};

void RemovePdfs()
{
    QDir folder(g_pdfFolder);
    for (const QString& file : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        folder.remove(file);
}

void PrintReport(benchmark::State& state)
{
    ListedEntries list(kEntries);
    BenchFrame frame;
    QWidget window;
    for (auto _ : state) {
        PrintLookupReport(frame, &window, list.datLookup.Recordset().get(),
                          QStringLiteral("Show All Entries"));
        state.PauseTiming();
        if (!frame.status.startsWith(QStringLiteral("Report has been sent")))
            state.SkipWithError(qPrintable(frame.status));
        RemovePdfs();
        state.ResumeTiming();
    }
}

// The same text on the same pages, with nothing of ours: a plain-text
// document in Courier New 10 laid out and drawn page by page.
void QtAlone(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        document.setDefaultTextOption(option);
        document.setDocumentMargin(0);
        document.setPlainText(g_reportText);
        document.documentLayout()->setPaintDevice(&writer);
        const QSizeF page(writer.width(), writer.height());
        document.setPageSize(page);
        QPainter painter(&writer);
        QAbstractTextDocumentLayout::PaintContext context;
        const int pages = document.pageCount();
        for (int index = 0; index < pages; ++index) {
            if (index > 0)
                writer.newPage();
            context.clip = QRectF(QPointF(0, index * page.height()), page);
            painter.save();
            painter.translate(0, -index * page.height());
            painter.setClipRect(context.clip);
            document.documentLayout()->draw(&painter, context);
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(pdf.size());
    }
}

void PrintListed(benchmark::State& state)
{
    ListedEntries list(int(state.range(0)));
    BenchFrame frame;
    QWidget window;
    for (auto _ : state) {
        PrintListedEntries(frame, &window, list.datLookup.Recordset().get());
        state.PauseTiming();
        if (!frame.status.startsWith(QStringLiteral("Entries has been sent")))
            state.SkipWithError(qPrintable(frame.status));
        RemovePdfs();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    if (!GenerateJournal(path, kEntries))
        return 1;
    gDatabasePath = path;
    {
        const auto db = OpenJournal(path, DatabasePassword());
        if (!UnlockAccount(*db, kUser, kGeneratedPassword))
            return 1;
    }
    g_pdfFolder = folder.filePath(QStringLiteral("pdf"));
    SetTestPrinters({});
    SetPdfFolder(g_pdfFolder);
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        return call.buttons & vbYesNo
                   ? call.defaultButton() == vbNo ? int(vbYes) : call.defaultButton()
                   : int(vbOK);
    });
    SetPrintJobObserver([](const PrintJob& job) {
        if (job.jobName == QStringLiteral("Daybrook Lookup Report"))
            g_reportText = job.document->toPlainText();
    });

    benchmark::RegisterBenchmark("PrintReport", PrintReport)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("QtAlone", QtAlone)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark("PrintListed/500", PrintListed)
        ->Arg(500)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("PrintListed/2000", PrintListed)
        ->Arg(2000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("PrintReport", "QtAlone", "at most 2x");
    reporter.PrintRatio("PrintListed/2000", "PrintListed/500", "about 4x: linear");

    ForgetSignedInKey();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
