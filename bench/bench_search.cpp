// The Lookup search on a journal of 100,000 entries that the generator makes
// at start in a temporary folder (its entries come without reader's texts, so
// opening it first prepares it for searching, as an older journal is; that
// time is printed). Prints, in one run:
// - the Title/Entry search (statement, record set, count) over a full scan of
//   the same word with SQLite's own LIKE, per word (goal: at most 0.1x);
// - "Show All Entries" (record set and grid filled) over raw stepping of the
//   same statement (goal: at most 2x).
#include "bench_support.h"
#include "controls/dbgrid.h"
#include "store/data_control.h"
#include "store/entry_search.h"
#include "store/jet_sql.h"
#include "store/main_module.h"
#include "store/recordset.h"
#include "store/settings.h"
#include "store/sqlite_db.h"

#include <QApplication>
#include <QElapsedTimer>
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
    QElapsedTimer preparing;
    preparing.start();
    g_db = Connection::Open(path, DatabasePassword());
    std::printf("Opening it the first time (reader's texts and index): %.1f s\n",
                double(preparing.elapsed()) / 1000);
    gDatabasePath = path;

    // A stock connection: SQLite's own NOCASE and LIKE.
    sqlite3_open_v2(path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr);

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
