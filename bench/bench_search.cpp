// The Lookup search, sign-in and deletion on a journal of 100,000 entries
// whose words are sealed, made by the generator at start in a temporary
// folder, beside a plain copy of the same journal (same seed, words left
// plain, no search index) for comparison. Prints, in one run:
// - per word: its share of entries, and the Title/Entry search (statement,
//   record set, count over the texts opened in memory) over a full scan of
//   the plain copy with SQLite's own LIKE (goal: at most 0.1x for words in up
//   to 5% of entries, at most 1x for every word); the first search after
//   sign-in (answered from the sealed word index while the texts open)
//   likewise, the median of five; and the first search for a phrase of
//   words in most entries ("of the") over one waiting for the whole opening;
// - sign-in (key opened) over one check of today's password hash (goal: at
//   most 1.2x);
// - deleting an entry, all included, over saving one (goal: at most 3x);
// - the file's size over the plain copy's (goal: at most 1.3x), and memory
//   once the texts are open;
// - "Show All Entries" (record set and grid filled) over raw stepping of the
//   same statement (goal: at most 2x).
#include "bench_support.h"
#include "controls/dbgrid.h"
#include "engine/data_control.h"
#include "engine/jet_sql.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "formats/stored_text.h"
#include "journal_file/deletion.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "search/entry_search.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kEntries = 100000;
constexpr qint64 kUser = 2;
// Words of the generator's titles and sentences, from rare to everywhere.
const char* const kWords[] = {"Kraków", "birthday", "soufflé", "coffee", "the"};

const QString kOrder = QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC");

std::shared_ptr<Connection> g_db;
sqlite3* g_plain = nullptr; // the plain copy, with SQLite's own LIKE

// Steps every row and fetches every column: the least any reader does.
int StepAll(benchmark::State* state, sqlite3* db, const QString& sql,
            const QString& pattern = QString())
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = TranslateJet(sql).toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        if (state)
            state->SkipWithError(sqlite3_errmsg(db));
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

// The Lookup list's statement up to its order, as the Lookup tab builds it.
QString ListingWhere(const SearchCondition& condition)
{
    return LookupListStatement(kUser, condition.namesFewEntries) + condition.sql;
}

int ScanPlainCopy(const QString& word)
{
    return StepAll(nullptr, g_plain,
                   LookupListStatement(kUser, false) +
                       QStringLiteral("(EntryTitle LIKE ?1 OR EntryText LIKE ?1)") + kOrder,
                   u'%' + word + u'%');
}

int Search(const QString& word)
{
    const SearchCondition condition = TitleOrTextMatches(*g_db, word);
    auto rs = Recordset::Open(g_db, ListingWhere(condition) + kOrder, condition.params);
    if (rs->RecordCount() > 0) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs->RecordCount();
}

// The last search's answer is kept until something is written, so the word
// alternates between two spellings that find the same entries: every search
// here finds its entries anew.
void TitleEntrySearch(benchmark::State& state, const QString& word)
{
    const QString spellings[] = {word.toLower(), word.toUpper()};
    int rows = 0, next = 0;
    for (auto _ : state)
        rows = Search(spellings[next++ % 2]);
    state.counters["matches"] = rows;
}

void ScanWithSqliteLike(benchmark::State& state, const QString& word)
{
    int rows = 0;
    for (auto _ : state)
        rows = ScanPlainCopy(word);
    state.counters["matches"] = rows;
}

void ShowAllEntries(benchmark::State& state)
{
    DataControl datLookup(QStringLiteral("datLookup"));
    DBGrid grid(QStringLiteral("dbgrdLookup"));
    grid.setDataSource(&datLookup);
    const SearchCondition all = TitleOrTextMatches(*g_db, QString());
    for (auto _ : state) {
        datLookup.Open(ListingWhere(all) + kOrder, all.params);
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
        if (StepAll(&state, g_db->handle(), ListingWhere(all) + kOrder) != kEntries)
            state.SkipWithError("entries missing");
}

double Seconds(const std::function<void()>& work, int times = 1)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < times; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e9 / times;
}

constexpr int kFirstSearches = 5;
struct FirstSearches {
    double median = 0, low = 0, high = 0;
};

FirstSearches TimeFirstSearches(const QString& word)
{
    std::vector<double> times;
    for (int i = 0; i < kFirstSearches; ++i) {
        ForgetSignedInKey();
        sqlite3_db_release_memory(g_db->handle());
        UnlockAccount(*g_db, kUser, kGeneratedPassword);
        times.push_back(Seconds([&] { Search(word); }));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// Resident memory of this process, in MB.
double ResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The user's entry texts and titles as they read, in MB.
double TextMB()
{
    sqlite3_stmt* stmt = nullptr;
    double bytes = 0;
    sqlite3_prepare_v2(g_plain,
                       "SELECT sum(length(CAST(EntryTitle AS BLOB)) + "
                       "length(CAST(EntryText AS BLOB))) FROM Entry WHERE PrivacyID = 2",
                       -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        bytes = sqlite3_column_double(stmt, 0);
    sqlite3_finalize(stmt);
    return bytes / 1e6;
}

// Saving one entry as the Journal tab does, and deleting it again as Delete
// Entry does, each with everything that makes it durable; and deleting one
// of the entries the word index holds, which writes the index anew.
void SaveAndDelete(double& save, double& remove, double& removeIndexed)
{
    constexpr int kTimes = 20;
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 A day at the lake with "
        "everyone, and a long talk about the years to come.\\par }");
    std::vector<qint64> made;
    save = Seconds(
        [&] {
            auto rs = Recordset::Open(g_db, QStringLiteral("SELECT * FROM Entry WHERE EntryID=0"));
            rs->AddNew();
            rs->Fields(QStringLiteral("PrivacyID")).setValue(kUser);
            rs->Fields(QStringLiteral("EntryDate")).setValue(Today());
            rs->Fields(QStringLiteral("EntryTime")).setValue(QStringLiteral("1200"));
            rs->Fields(QStringLiteral("EntryTitle")).setValue(QStringLiteral("At the lake"));
            rs->Fields(QStringLiteral("EntryDescription")).setValue(rtf);
            made.push_back(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong());
            rs->Update();
        },
        kTimes);
    size_t next = 0;
    remove = Seconds([&] { DeleteEntry(*g_db, made[next++]); }, kTimes);
    const auto indexed = Recordset::Open(
        g_db, QStringLiteral("SELECT EntryID FROM Entry WHERE PrivacyID = ? ORDER BY EntryID"),
        {kUser});
    int row = 0;
    removeIndexed =
        Seconds([&] { DeleteEntry(*g_db, indexed->Value(row++, 0).toLongLong()); }, kTimes);
}

// The plain copy searched by SQL's LIKE holds the reader's text beside each
// text, as SQL has no way to derive it.
bool AddReaderTexts(const QString& plainPath)
{
    sqlite3* db = nullptr;
    sqlite3_open(plainPath.toUtf8().constData(), &db);
    sqlite3_create_function(
        db, "reader_text", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value** argv) {
            const QByteArray text =
                ReaderText(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                      sqlite3_value_bytes(argv[0])))
                    .toUtf8();
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr);
    const bool added = sqlite3_exec(db,
                                    "UPDATE Entry SET EntryText = reader_text(EntryDescription) "
                                    "WHERE EntryDescription IS NOT NULL; VACUUM",
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return added;
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    const QString plainPath = folder.filePath(QStringLiteral("Plain.mdb"));
    if (!GenerateJournal(path, kEntries) || !GenerateJournal(plainPath, kEntries, Words::Plain) ||
        !AddReaderTexts(plainPath))
        return 1;
    g_db = OpenJournal(path, DatabasePassword());
    gDatabasePath = path;
    sqlite3_open_v2(plainPath.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr);
    const double sizeRatio = double(QFileInfo(path).size()) / double(QFileInfo(plainPath).size());

    // Untimed: both files in the cache.
    const QString warm = QStringLiteral("warm");
    ScanPlainCopy(warm);
    StepAll(nullptr, g_db->handle(),
            QStringLiteral("SELECT * FROM Entry WHERE PrivacyID = 2 ORDER BY EntryDate"));

    // Sign-in against one password check as the confirmation window makes it.
    const double check =
        Seconds([&] { PasswordOpensAccount(*g_db, kUser, kGeneratedPassword); }, 5);
    const double memoryBefore = ResidentMB();
    double signIn = 0;
    for (int i = 0; i < 5; ++i) {
        signIn += Seconds([] { UnlockAccount(*g_db, kUser, kGeneratedPassword); }) / 5;
        if (i < 4)
            ForgetSignedInKey();
    }
    // The first search after a sign-in for each of the rare words, each
    // after a sign-in of its own, from SQLite's cache emptied as in a
    // program just started; five times, for their median and range.
    const char* const rare[] = {kWords[0], kWords[1]};
    FirstSearches firstSearch[std::size(rare)];
    for (size_t i = 0; i < std::size(rare); ++i)
        firstSearch[i] = TimeFirstSearches(QString::fromUtf8(rare[i]));
    // A pattern without letters is not looked up in the word index: it
    // waits for the texts to open, after which memory is at its fullest.
    Search(QStringLiteral("."));
    const double memoryAfter = ResidentMB();
    double firstScan[std::size(rare)] = {};
    for (size_t i = 0; i < std::size(rare); ++i)
        firstScan[i] = Seconds([&] { ScanPlainCopy(QString::fromUtf8(rare[i])); }, 3);
    // A phrase of words in most entries meets the opening; a pattern without
    // letters waits for all of it.
    const QString phrase = QStringLiteral("of the");
    const FirstSearches phraseSearch = TimeFirstSearches(phrase);
    const FirstSearches wholeOpening = TimeFirstSearches(QStringLiteral("."));
    // Signed in again, the first search for a word in nearly every entry
    // (SQLite's cache holds the listing from the search before).
    const char* const everywhere = kWords[std::size(kWords) - 1];
    ForgetSignedInKey();
    UnlockAccount(*g_db, kUser, kGeneratedPassword);
    const double againSearch = Seconds([&] { Search(QString::fromUtf8(everywhere)); });
    const double againScan = Seconds([&] { ScanPlainCopy(QString::fromUtf8(everywhere)); }, 3);
    Search(QStringLiteral(".")); // the searches below read the texts in memory

    for (const char* word : kWords) {
        const QString w = QString::fromUtf8(word);
        const std::string name = word;
        benchmark::RegisterBenchmark(("TitleEntrySearch/" + name).c_str(), TitleEntrySearch, w)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScanWithSqliteLike/" + name).c_str(), ScanWithSqliteLike, w)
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
    double save = 0, remove = 0, removeIndexed = 0;
    SaveAndDelete(save, remove, removeIndexed);

    std::printf("\n");
    for (const char* word : kWords) {
        const double share = double(Search(QString::fromUtf8(word))) / kEntries;
        std::printf("search for \"%s\" (in %.1f%% of entries): ", word, 100 * share);
        reporter.PrintRatio(std::string("TitleEntrySearch/") + word,
                            std::string("ScanWithSqliteLike/") + word,
                            share <= 0.05 ? "at most 0.1x" : "at most 1x");
    }
    for (size_t i = 0; i < std::size(rare); ++i)
        std::printf("first search after sign-in (\"%s\", texts opening meanwhile): %.3fx (median "
                    "%.0f ms of %d, %.0f to %.0f, over %.0f ms; goal: at most 0.1x)\n",
                    rare[i], firstSearch[i].median / firstScan[i], firstSearch[i].median * 1e3,
                    kFirstSearches, firstSearch[i].low * 1e3, firstSearch[i].high * 1e3,
                    firstScan[i] * 1e3);
    std::printf("first search after sign-in for \"%s\" (in %.1f%% of entries, texts opening "
                "meanwhile) / one waiting for the whole opening (\".\"): %.2fx (median %.0f ms "
                "of %d, %.0f to %.0f, over %.0f ms, %.0f to %.0f)\n",
                qPrintable(phrase), 100.0 * Search(phrase) / kEntries,
                phraseSearch.median / wholeOpening.median, phraseSearch.median * 1e3,
                kFirstSearches, phraseSearch.low * 1e3, phraseSearch.high * 1e3,
                wholeOpening.median * 1e3, wholeOpening.low * 1e3, wholeOpening.high * 1e3);
    std::printf("first search after signing in again (\"%s\"): %.3fx (%.0f ms over %.0f ms)\n",
                everywhere, againSearch / againScan, againSearch * 1e3, againScan * 1e3);
    std::printf("sign-in / one password hash check: %.3fx (%.0f ms over %.0f ms; goal: at most "
                "1.2x)\n",
                signIn / check, signIn * 1e3, check * 1e3);
    std::printf("delete / save of one entry: %.3fx (%.1f ms over %.1f ms; goal: at most 3x)\n",
                remove / save, remove * 1e3, save * 1e3);
    std::printf("delete of an indexed entry / save of one entry: %.3fx (%.1f ms over %.1f ms; "
                "goal: at most 3x)\n",
                removeIndexed / save, removeIndexed * 1e3, save * 1e3);
    std::printf("file size / plain copy without index: %.3fx (goal: at most 1.3x)\n", sizeRatio);
    std::printf("memory once the texts are open: %.0f MB more than before sign-in, for %.0f MB of "
                "the user's texts (goal: at most 2x)\n",
                memoryAfter - memoryBefore, TextMB());
    reporter.PrintRatio("ShowAllEntries", "RawShowAllEntries", "at most 2x");

    sqlite3_close(g_plain);
    ForgetSignedInKey();
    g_db.reset();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
