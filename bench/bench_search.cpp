// The Lookup search on a journal of 100,000 entries that the generator makes
// at start in a temporary folder (its entries come without reader's texts, so
// opening it first prepares it for searching, as an older journal is; that
// time is printed). Prints, in one run:
// - the Title/Entry search (statement, record set, count) over a full scan of
//   the same word with SQLite's own LIKE, per word (goal: at most 0.1x);
// - "Show All Entries" (record set and grid filled) over raw stepping of the
//   same statement (goal: at most 2x).
#include "controls/dbgrid.h"
#include "store/data_control.h"
#include "store/entry_search.h"
#include "store/jet_sql.h"
#include "store/jet_text.h"
#include "store/main_module.h"
#include "store/recordset.h"
#include "store/settings.h"
#include "store/sqlite_db.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kEntries = 100000;
// Words of the generator's titles and sentences, from rare to everywhere.
const char* const kWords[] = {"Kraków", "birthday", "soufflé", "coffee", "the"};

const QString kLookupList = QStringLiteral(
    "SELECT EntryID, EntryDate, EntryTime, EntryTitle, PersonName, CategoryName FROM (Entry "
    "LEFT JOIN Person ON Entry.EntryPersonID=Person.PersonID) LEFT JOIN Category ON "
    "Entry.EntryCatID=Category.CategoryID WHERE Entry.PrivacyID=2 AND ");
const QString kOrder = QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC");

std::shared_ptr<Connection> g_db;
sqlite3* g_plain = nullptr; // the same file with SQLite's own LIKE

// Steps every row and fetches every column: the least any reader does.
int StepAll(benchmark::State& state, sqlite3* db, const QString& sql,
            const QString& pattern = QString())
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = TranslateJet(sql).toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return -1;
    }
    const QByteArray bound = pattern.toUtf8();
    if (!pattern.isNull())
        sqlite3_bind_text(stmt, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(stmt);
    int rows = 0;
    quint64 sink = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                sink += quint64(sqlite3_column_int64(stmt, c));
            else
                sink += quint64(sqlite3_column_bytes(stmt, c));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
    return rows;
}

std::shared_ptr<Recordset> Search(const QString& word, SearchWay way)
{
    const SearchCondition condition = TitleOrTextMatches(*g_db, word, way);
    auto rs = Recordset::Open(g_db, kLookupList + condition.sql + kOrder, condition.params);
    if (rs->RecordCount() > 0) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

void TitleEntrySearch(benchmark::State& state, const QString& word)
{
    int rows = 0;
    for (auto _ : state)
        rows = Search(word, SearchWay::Indexed)->RecordCount();
    state.counters["matches"] = rows;
}

void ScanWithOurLike(benchmark::State& state, const QString& word)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(word, SearchWay::Scanned)->RecordCount());
}

void ScanWithSqliteLike(benchmark::State& state, const QString& word)
{
    int rows = 0;
    for (auto _ : state)
        rows = StepAll(state, g_plain,
                       kLookupList + QStringLiteral("(EntryTitle LIKE ?1 OR EntryText LIKE ?1)") +
                           kOrder,
                       u'%' + word + u'%');
    state.counters["matches"] = rows;
}

void ShowAllEntries(benchmark::State& state)
{
    DataControl datLookup(QStringLiteral("datLookup"));
    DBGrid grid(QStringLiteral("dbgrdLookup"));
    grid.setDataSource(&datLookup);
    const SearchCondition all = TitleOrTextMatches(*g_db, QString());
    for (auto _ : state) {
        datLookup.Open(kLookupList + all.sql + kOrder, all.params);
        auto rs = datLookup.Recordset();
        rs->MoveLast();
        rs->MoveFirst();
        if (rs->RecordCount() != kEntries)
            state.SkipWithError("entries missing");
    }
}

void RawShowAllEntries(benchmark::State& state)
{
    const SearchCondition all = TitleOrTextMatches(*g_db, QString());
    for (auto _ : state)
        if (StepAll(state, g_db->handle(), kLookupList + all.sql + kOrder) != kEntries)
            state.SkipWithError("entries missing");
}

// The mean real time per iteration of each benchmark, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()] = {run.real_accumulated_time / double(run.iterations),
                                                 run.cpu_accumulated_time / double(run.iterations)};
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const std::string& ours, const std::string& other, const char* goal) const
    {
        const auto a = m_times.find(ours), b = m_times.find(other);
        if (a != m_times.end() && b != m_times.end())
            std::printf("%s / %s: %.3fx real time, %.3fx CPU time (goal: %s)\n", ours.c_str(),
                        other.c_str(), a->second.first / b->second.first,
                        a->second.second / b->second.second, goal);
    }

private:
    std::map<std::string, std::pair<double, double>> m_times; // real, CPU
};

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    std::fprintf(stderr, "Generating a journal of %d entries...\n", kEntries);
    if (QProcess::execute(QStringLiteral(DAYBROOK_GENERATE),
                          {path, QStringLiteral("--users"), QStringLiteral("1"),
                           QStringLiteral("--entries"), QString::number(kEntries)}) != 0) {
        std::fprintf(stderr, "the journal generator failed\n");
        return 1;
    }
    QElapsedTimer preparing;
    preparing.start();
    g_db = Connection::Open(path, DatabasePassword());
    std::printf("Opening it the first time (reader's texts and index): %.1f s\n",
                double(preparing.elapsed()) / 1000);
    gDatabasePath = path;

    // The tables' own text order, and SQLite's own LIKE.
    sqlite3_open_v2(path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(g_plain, "JETTEXT", SQLITE_UTF8, nullptr,
                             [](void*, int lengthA, const void* a, int lengthB, const void* b) {
                                 return JetCompareText(
                                     QString::fromUtf8(static_cast<const char*>(a), lengthA),
                                     QString::fromUtf8(static_cast<const char*>(b), lengthB));
                             });

    // Untimed: the file in the cache, the index's letters learnt.
    Search(QStringLiteral("warm"), SearchWay::Indexed);
    Search(QStringLiteral("warm"), SearchWay::Scanned);

    for (const char* word : kWords) {
        const QString w = QString::fromUtf8(word);
        const std::string name = word;
        benchmark::RegisterBenchmark(("TitleEntrySearch/" + name).c_str(), TitleEntrySearch, w)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScanWithSqliteLike/" + name).c_str(), ScanWithSqliteLike, w)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScanWithOurLike/" + name).c_str(), ScanWithOurLike, w)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("ShowAllEntries", ShowAllEntries)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
    benchmark::RegisterBenchmark("RawShowAllEntries", RawShowAllEntries)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const char* word : kWords)
        reporter.PrintRatio(std::string("TitleEntrySearch/") + word,
                            std::string("ScanWithSqliteLike/") + word, "at most 0.1x");
    reporter.PrintRatio("ShowAllEntries", "RawShowAllEntries", "at most 2x");

    sqlite3_close(g_plain);
    g_db.reset();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
