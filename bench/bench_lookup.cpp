// The Lookup list of one person's 1,000,000 entries as the Lookup tab reads
// it: Show All Entries (counted, moved to the last row and back, the first
// screen read; and through a data control and its grid, drawn), the
// refresh after a deletion or a save, the move to a screen a quarter, half
// and all the way down, and reading every row in turn; before those, the
// memory the process holds after sign-in, the texts' opening, Show All and a
// search, against the person's text. Set DAYBROOK_BENCH_JOURNALS to keep the journal between runs
// (making it takes minutes).
#include "bench_support.h"
#include "controls/dbgrid.h"
#include "crypto/memory_privacy.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "formats/stored_text.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/sealed_columns.h"
#include "search/entry_search.h"
#include "search/opened_texts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 1000000;
constexpr qint64 kOwner = 2; // the generator's first account
constexpr int kScreenRows = 30;

std::shared_ptr<Connection> g_db;
QString g_path;

// Oldest first, or newest first as Lookup's "Descend" has it.
std::shared_ptr<Recordset> OpenList(const QString& text, bool newestFirst = false)
{
    const SearchCondition condition = TitleOrTextMatches(*g_db, text);
    return Recordset::Open(g_db,
                           LookupListStatement(kOwner, condition.namesFewEntries) + condition.sql +
                               (newestFirst
                                    ? QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC")
                                    : QStringLiteral(" ORDER BY EntryDate ASC, EntryTime ASC")),
                           condition.params);
}

// What the grid reads to draw the rows from the current one on.
void ReadScreen(Recordset& rs)
{
    const int from = qMax(0, rs.AbsolutePosition());
    for (int row = from; row < qMin(from + kScreenRows, rs.RecordCount()); ++row)
        for (int c = 0; c < rs.FieldCount(); ++c)
            benchmark::DoNotOptimize(rs.Value(row, c));
}

void ShowAll(benchmark::State& state)
{
    for (auto _ : state) {
        const auto rs = OpenList(QString());
        rs->MoveLast();
        rs->MoveFirst();
        ReadScreen(*rs);
        if (rs->RecordCount() < kEntries / 2)
            state.SkipWithError("the list missed entries");
    }
}

// The same through a data control and the grid that shows it, drawn.
void ShowAllInGrid(benchmark::State& state)
{
    const SearchCondition condition = TitleOrTextMatches(*g_db, QString());
    DataControl datLookup(QStringLiteral("datLookup"));
    DBGrid grid(QStringLiteral("dbgrdLookup"));
    grid.setDataSource(&datLookup);
    grid.resize(800, 300);
    for (auto _ : state) {
        datLookup.Open(LookupListStatement(kOwner, condition.namesFewEntries) + condition.sql +
                           QStringLiteral(" ORDER BY EntryDate ASC, EntryTime ASC"),
                       condition.params);
        const auto rs = datLookup.Recordset();
        rs->MoveLast();
        rs->MoveFirst();
        benchmark::DoNotOptimize(grid.grab());
    }
}

// The list read again after the entry in its middle, the current one, is
// deleted (the list then stands on its first row) or saved (it keeps its
// place), as the Journal tab has it done; the argument 1 for newest first.
void RefreshAfter(benchmark::State& state, bool deletion)
{
    const auto rs = OpenList(QString(), state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        const int middle = rs->RecordCount() / 2;
        rs->setAbsolutePosition(middle);
        const qint64 entry = rs->Fields(QStringLiteral("EntryID")).Value().toLongLong();
        if (deletion)
            g_db->Execute(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {entry});
        else
            g_db->Execute(QStringLiteral("UPDATE Entry SET EntryTime = '2359' WHERE EntryID = ?"),
                          {entry});
        state.ResumeTiming();
        rs->Requery();
        if (!deletion)
            rs->setAbsolutePosition(middle);
        ReadScreen(*rs);
    }
}

void RefreshAfterDeletion(benchmark::State& state) { RefreshAfter(state, true); }
void RefreshAfterSave(benchmark::State& state) { RefreshAfter(state, false); }

// The screen at a share of the list (in hundredths), the list just opened.
void ScreenAt(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto rs = OpenList(QString());
        state.ResumeTiming();
        rs->setAbsolutePosition(
            int(qlonglong(rs->RecordCount() - kScreenRows) * state.range(0) / 100));
        ReadScreen(*rs);
    }
}

// Every row's number and date in turn, as a report or the export reads a list.
void ReadThrough(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto rs = OpenList(QString());
        state.ResumeTiming();
        for (int row = 0; row < rs->RecordCount(); ++row) {
            benchmark::DoNotOptimize(rs->Value(row, 0));
            benchmark::DoNotOptimize(rs->Value(row, 1));
        }
    }
}

BENCHMARK(ShowAll)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ShowAllInGrid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RefreshAfterDeletion)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(1);
BENCHMARK(RefreshAfterSave)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(1);
BENCHMARK(ReadThrough)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ScreenAt)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(25)->Arg(50)->Arg(100);

double StatusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The person's text as they read it, titles and entry texts in UTF-8.
double CountPersonsText()
{
    const auto db = OpenJournal(g_path, DatabasePassword());
    if (!UnlockAccount(*db, kOwner, kGeneratedPassword))
        return -1;
    ForgetOpenedTexts(); // begun by the sign-in, and not needed here
    const DataKey& key = *SignedInKey();
    ColumnOpener title(u"Entry", u"EntryTitle"), text(u"Entry", u"EntryDescription");
    Statement rows(*db,
                   QStringLiteral("SELECT EntryID, EntryTitle, EntryDescription FROM Entry "
                                  "WHERE PrivacyID = ?"),
                   {kOwner});
    double bytes = 0;
    while (rows.Step()) {
        const qint64 id = sqlite3_column_int64(rows.handle(), 0);
        const auto opened = [&](int column, ColumnOpener& opener) {
            return rows.IsBlob(column)
                       ? opener.Open(key, id, rows.Blob(column)).value_or(QByteArray())
                       : rows.Text(column).toUtf8();
        };
        bytes += double(opened(1, title).size()) +
                 double(ReaderText(QString::fromUtf8(opened(2, text))).toUtf8().size());
    }
    return bytes;
}

// The count, made in a child process alongside this one's work, so that
// none of the counting's memory is in the figures of this one.
struct TextCount {
    pid_t child = -1;
    int from = -1;
};

TextCount StartCountingText()
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const double bytes = CountPersonsText();
        const bool told = ::write(ends[1], &bytes, sizeof bytes) == sizeof bytes;
        ::_exit(told ? 0 : 1);
    }
    ::close(ends[1]);
    return {child, ends[0]};
}

// In MiB; negative when the count failed.
double CountedTextMiB(const TextCount& count)
{
    double bytes = -1;
    if (count.child < 0 || ::read(count.from, &bytes, sizeof bytes) != sizeof bytes)
        bytes = -1;
    ::close(count.from);
    if (count.child > 0)
        ::waitpid(count.child, nullptr, 0);
    return bytes / (1024 * 1024);
}

// Held and at most after sign-in (the texts opening in the background, as
// the sign-in began them), once they are open and the word index written,
// after Show All and after a search, against the goal of 1.5 times the
// person's text plus 100 MB.
void ReportMemory(const TextCount& count)
{
    const auto report = [](const char* after) {
        std::printf("Memory after %s: %.0f MiB held, %.0f MiB at most\n", after,
                    StatusMiB("VmRSS:"), StatusMiB("VmHWM:"));
    };
    report("sign-in");
    // A pattern without letters is not answered from the word index: it
    // waits for the opening to finish. It matches no generated entry.
    EntriesFound(g_db->handle(), QStringLiteral("#"));
    report("the opening");
    const auto all = OpenList(QString());
    all->MoveLast();
    all->MoveFirst();
    ReadScreen(*all);
    report("Show All");
    const auto found = OpenList(QStringLiteral("birthday"));
    found->MoveLast();
    found->MoveFirst();
    ReadScreen(*found);
    report("a search, with Show All still open");
    ForgetOpenedTexts();
    const double textMiB = CountedTextMiB(count);
    std::printf("The person's text %.0f MiB, goal at most %.0f MiB\n", textMiB,
                1.5 * textMiB + 100);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program has it: its allocator's overwriting touches every block.
    KeepMemoryPrivate();
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    g_path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    if (!GenerateJournal(g_path, kEntries))
        return 1;
    gDatabasePath = g_path;
    // Before this process opens the journal: no handle of it crosses the fork.
    const TextCount count = StartCountingText();
    g_db = OpenJournal(g_path, DatabasePassword());
    if (!UnlockAccount(*g_db, kOwner, kGeneratedPassword))
        return 1;
    ReportMemory(count);
    benchmark::RunSpecifiedBenchmarks();

    ForgetSignedInKey();
    g_db.reset();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
