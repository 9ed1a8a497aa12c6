// Our record set against raw sqlite3 over the same query on the same
// connection, on a journal of 100,000 entries that the generator makes at
// start in a temporary folder. Prints how many times slower ours is.
#include "bench_support.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"

#include <QCoreApplication>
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

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    if (!GenerateJournal(path, kEntries))
        return 1;
    g_db = OpenJournal(path, DatabasePassword());
    // Signed in, as the program reads a person's entries (their words opened).
    if (!UnlockAccount(*g_db, 2, kGeneratedPassword))
        return 1;
    // One untimed pass brings the file into the cache and gives the process
    // its memory, so neither reader pays for that in its first iteration.
    Recordset::Open(g_db, QString::fromLatin1(kAllEntries));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("RecordsetAllEntries", "RawSqliteAllEntries", "at most 2x");

    ForgetSignedInKey();
    g_db.reset();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
