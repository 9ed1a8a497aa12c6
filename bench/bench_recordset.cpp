// Our record set against raw sqlite3 over the same query on the same
// connection, on a journal of 100,000 entries that the generator makes at
// start in a temporary folder. Prints how many times slower ours is.
#include "platform/clock.h"
#include "store/recordset.h"
#include "store/settings.h"
#include "store/sqlite_db.h"
#include "store/statements.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kEntries = 100000;
constexpr qint64 kOwner = 2; // the generator's first account
constexpr char kAllEntries[] =
    "SELECT * FROM Entry WHERE PrivacyID=2 ORDER BY EntryDate, EntryTime";

std::shared_ptr<Connection> g_db;

void LastEntry(benchmark::State& state)
{
    const QString sql = LastEntryStatement(kOwner, Today());
    for (auto _ : state) {
        const auto rs = Recordset::Open(g_db, sql);
        if (rs->RecordCount() != 1)
            state.SkipWithError("statement 16 found no entry");
    }
}

void RecordsetAllEntries(benchmark::State& state)
{
    const QString sql = QString::fromLatin1(kAllEntries);
    for (auto _ : state) {
        const auto rs = Recordset::Open(g_db, sql);
        rs->MoveLast();
        rs->MoveFirst();
        if (rs->RecordCount() != kEntries)
            state.SkipWithError("the record set missed entries");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The least any reader must do: step every row and fetch every column.
void RawSqliteAllEntries(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(g_db->handle(), kAllEntries, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(g_db->handle()));
            break;
        }
        const int columns = sqlite3_column_count(stmt);
        int rows = 0;
        quint64 sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    sink += quint64(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    sink += quint64(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    sink += quint64(sqlite3_column_bytes(stmt, c));
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
        if (rows != kEntries)
            state.SkipWithError("the query missed entries");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(LastEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordsetAllEntries)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(RawSqliteAllEntries)->Unit(benchmark::kMillisecond)->MinTime(3);

// Keeps each benchmark's real and CPU time per iteration (the mean over
// repetitions) for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0, cpu = 0;
        int runs = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                Times& times = m_times[run.run_name.function_name];
                times.real += run.real_accumulated_time / double(run.iterations);
                times.cpu += run.cpu_accumulated_time / double(run.iterations);
                ++times.runs;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Ours over raw; nothing when either did not run.
    void PrintRatio(const std::string& ours, const std::string& raw) const
    {
        const auto a = m_times.find(ours), b = m_times.find(raw);
        if (a == m_times.end() || b == m_times.end())
            return;
        std::printf("%s / %s: %.2fx real time, %.2fx CPU time (goal: at most 2x)\n", ours.c_str(),
                    raw.c_str(),
                    (a->second.real / a->second.runs) / (b->second.real / b->second.runs),
                    (a->second.cpu / a->second.runs) / (b->second.cpu / b->second.runs));
    }

private:
    std::map<std::string, Times> m_times;
};

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    std::fprintf(stderr, "Generating a journal of %d entries...\n", kEntries);
    if (QProcess::execute(QStringLiteral(DAYBROOK_GENERATE),
                          {path, QStringLiteral("--users"), QStringLiteral("1"),
                           QStringLiteral("--entries"), QString::number(kEntries)}) != 0) {
        std::fprintf(stderr, "the journal generator failed\n");
        return 1;
    }
    g_db = Connection::Open(path, DatabasePassword());
    // One untimed pass brings the file into the cache and gives the process
    // its memory, so neither reader pays for that in its first iteration.
    Recordset::Open(g_db, QString::fromLatin1(kAllEntries));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("RecordsetAllEntries", "RawSqliteAllEntries");

    g_db.reset();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
