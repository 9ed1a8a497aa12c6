// Longer than our other files on purpose: the opened texts, their opening
// off the window's thread and the matching that meets it share the texts'
// private layout and the opening's state, which only they may touch; split,
// those would need a header of their own.
#include "search/opened_texts.h"

#include "crypto/sealing.h"
#include "engine/engine_error.h"
#include "engine/jet_pattern.h"
#include "engine/sqlite_db.h"
#include "formats/stored_text.h"
#include "privacy/account_keys.h"
#include "privacy/sealed_columns.h"
#include "search/word_index.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <iterator>
#include <limits>
#include <mutex>
#include <sodium.h>
#include <sqlite3.h>
#include <thread>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kTouched[] = R"SQL(
CREATE TABLE IF NOT EXISTS EntryTouched (
  EntryID INTEGER PRIMARY KEY,
  Stamp INTEGER NOT NULL,
  Plain BOOLEAN NOT NULL);
CREATE INDEX IF NOT EXISTS EntryTouchedByStamp ON EntryTouched(Stamp);
CREATE INDEX IF NOT EXISTS EntryTouchedPlain ON EntryTouched(EntryID) WHERE Plain;
CREATE TRIGGER IF NOT EXISTS EntryTouchedAdd AFTER INSERT ON Entry BEGIN
  INSERT OR REPLACE INTO EntryTouched(EntryID, Stamp, Plain) VALUES (new.EntryID,
    (SELECT IFNULL(MAX(Stamp), 0) + 1 FROM EntryTouched),
    typeof(new.EntryTitle) = 'text' OR typeof(new.EntryDescription) = 'text'
      OR typeof(new.EntryText) = 'text');
END;
CREATE TRIGGER IF NOT EXISTS EntryTouchedChange
AFTER UPDATE OF EntryTitle, EntryDescription, EntryText ON Entry BEGIN
  INSERT OR REPLACE INTO EntryTouched(EntryID, Stamp, Plain) VALUES (new.EntryID,
    (SELECT IFNULL(MAX(Stamp), 0) + 1 FROM EntryTouched),
    typeof(new.EntryTitle) = 'text' OR typeof(new.EntryDescription) = 'text'
      OR typeof(new.EntryText) = 'text');
END;
CREATE TRIGGER IF NOT EXISTS EntryTouchedGone AFTER DELETE ON Entry BEGIN
  DELETE FROM EntryTouched WHERE EntryID = old.EntryID;
  INSERT OR REPLACE INTO EntryTouched(EntryID, Stamp, Plain) VALUES (0,
    (SELECT IFNULL(MAX(Stamp), 0) + 1 FROM EntryTouched), 0);
END;
)SQL";

// Journals whose deletions named the deleted entry lose those names.
constexpr char kTouchedNamingDeleted[] = R"SQL(
DROP TRIGGER EntryTouchedRemove;
DELETE FROM EntryTouched WHERE EntryID <> 0 AND EntryID NOT IN (SELECT EntryID FROM Entry);
)SQL";

// The text of the title and of the reader text, or for rows whose reader
// text cannot be trusted (the text is plain, or the reader text missing),
// the text itself to derive it from.
constexpr char kColumns[] =
    ", e.PrivacyID, e.EntryTitle, CASE WHEN typeof(e.EntryDescription) = 'blob' AND "
    "typeof(e.EntryText) = 'blob' THEN NULL ELSE e.EntryDescription END, e.EntryText";
// Every entry of the account, in the order of their IDs, and every entry
// touched since a stamp. A deletion is told by row 0, which names no entry,
// so only the stamp says that something was deleted: the listing's
// statements join Entry, and an entry deleted by another program is never
// found, though its words stay in memory until the person signs off.
const QByteArray kAllRows = QByteArray("SELECT e.EntryID") + kColumns +
                            " FROM Entry e WHERE e.PrivacyID = ? ORDER BY e.EntryID";
const QByteArray kTouchedRows = QByteArray("SELECT t.EntryID") + kColumns +
                                " FROM EntryTouched t LEFT JOIN Entry e ON e.EntryID = "
                                "t.EntryID WHERE t.Stamp > ?";

// Case-folded as JetPattern compares letters.
QString FoldedLetters(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const char32_t f = JetPattern::Folded(c);
        if (QChar::requiresSurrogates(f)) {
            folded += QChar(QChar::highSurrogate(f));
            folded += QChar(QChar::lowSurrogate(f));
        } else {
            folded += QChar(char16_t(f));
        }
    }
    return folded;
}

// The same in UTF-8: plain ASCII, most of any text, byte by byte.
QByteArray Folded(QByteArrayView utf8)
{
    QByteArray folded;
    folded.reserve(utf8.size());
    qsizetype i = 0;
    while (i < utf8.size()) {
        const char c = utf8[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            folded += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80)
            ++end;
        folded += FoldedLetters(QString::fromUtf8(utf8.sliced(i, end - i))).toUtf8();
        i = end;
    }
    return folded;
}

// Where needle first stands in haystack at or after from; -1 when nowhere.
// Sixteen places at a time are tried on their first and last byte.
qsizetype FindIn(QByteArrayView haystack, QByteArrayView needle, qsizetype from)
{
    const char* h = haystack.data();
    const qsizetype n = haystack.size(), k = needle.size();
#if defined(__SSE2__)
    if (k >= 2) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i last = _mm_set1_epi8(needle[k - 1]);
        for (; from + k - 1 + 16 <= n; from += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + from));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + from + k - 1));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
            for (; mask != 0; mask &= mask - 1) {
                const qsizetype at = from + __builtin_ctz(mask);
                if (std::memcmp(h + at + 1, needle.data() + 1, size_t(k - 2)) == 0)
                    return at;
            }
        }
    }
#endif
    if (from > n)
        return -1;
    const void* at = memmem(h + from, size_t(n - from), needle.data(), size_t(k));
    return at ? static_cast<const char*>(at) - h : -1;
}

struct Span {
    quint32 offset = 0, length = 0;
};

// An entry's title and reader text stand together in the arena, each
// followed by a zero byte, so no run found there reaches into the next.
struct Texts {
    qint64 account = 0;
    qint64 stamp = 0; // the last EntryTouched stamp taken in
    QByteArray arena; // folded UTF-8
    qsizetype wasted = 0;
    std::unordered_map<qint64, std::pair<Span, Span>> entries; // title, reader text
    // Where each entry's texts begin, in the arena's order; an entry changed
    // or removed since leaves a place that no longer names it.
    std::vector<std::pair<quint32, qint64>> places;

    ~Texts() { sodium_memzero(arena.data(), size_t(arena.size())); }

    void Add(qint64 id, const QByteArray& title, const QByteArray& reader)
    {
        Remove(id);
        places.emplace_back(quint32(arena.size()), id);
        const Span titleSpan = Append(title);
        entries[id] = {titleSpan, Append(reader)};
    }
    QByteArrayView View(Span span) const
    {
        return QByteArrayView(arena.constData() + span.offset, qsizetype(span.length));
    }
    void Remove(qint64 id)
    {
        const auto it = entries.find(id);
        if (it == entries.end())
            return;
        for (const Span span : {it->second.first, it->second.second})
            sodium_memzero(arena.data() + span.offset, span.length);
        wasted += it->second.first.length + it->second.second.length + 2;
        entries.erase(it);
    }
    // The entry whose texts hold the arena's byte at offset; null when those
    // texts are old ones.
    using Entry = std::pair<const qint64, std::pair<Span, Span>>;
    const Entry* Owner(qsizetype offset) const
    {
        auto place = std::upper_bound(places.begin(), places.end(), quint32(offset),
                                      [](quint32 o, const auto& p) { return o < p.first; });
        if (place == places.begin())
            return nullptr;
        --place;
        const auto it = entries.find(place->second);
        return it != entries.end() && it->second.first.offset == place->first ? &*it : nullptr;
    }
    // Old texts of changed entries stay in the arena until they are half of it.
    void Compact()
    {
        if (wasted < 4096 || wasted * 2 < arena.size())
            return;
        Texts fresh;
        fresh.arena.reserve(arena.size() - wasted);
        for (const auto& [offset, id] : places)
            if (const auto* owner = Owner(offset))
                fresh.Add(id, View(owner->second.first).toByteArray(),
                          View(owner->second.second).toByteArray());
        arena.swap(fresh.arena); // the old arena is wiped with fresh
        entries.swap(fresh.entries);
        places.swap(fresh.places);
        wasted = 0;
    }

private:
    Span Append(const QByteArray& folded)
    {
        const Span span{quint32(arena.size()), quint32(folded.size())};
        // Grown by reserve, which reallocates the one block: append would
        // copy it into a new one first, holding both at every doubling.
        if (arena.capacity() - arena.size() < folded.size() + 1)
            arena.reserve(
                std::max<qsizetype>(2 * arena.capacity(), arena.size() + folded.size() + 1));
        arena.append(folded);
        arena.append('\0');
        return span;
    }
};

// The sealed columns of the texts, opened row after row.
struct EntryOpeners {
    ColumnOpener title{u"Entry", u"EntryTitle"};
    ColumnOpener description{u"Entry", u"EntryDescription"};
    ColumnOpener text{u"Entry", u"EntryText"};
};

// One row of kColumns as read, its sealed cells still sealed.
struct ReadRow {
    struct Cell {
        int type = SQLITE_NULL;
        QByteArray bytes;
    };
    qint64 id = 0;
    bool owned = false; // the account's
    Cell title, description, text;

    ReadRow(sqlite3_stmt* row, qint64 account)
        : id(sqlite3_column_int64(row, 0)), owned(sqlite3_column_type(row, 1) != SQLITE_NULL &&
                                                  sqlite3_column_int64(row, 1) == account),
          title(Read(row, 2)), description(Read(row, 3)), text(Read(row, 4))
    {
    }

private:
    static Cell Read(sqlite3_stmt* row, int column)
    {
        const int type = sqlite3_column_type(row, column);
        const char* bytes = type == SQLITE_BLOB
                                ? static_cast<const char*>(sqlite3_column_blob(row, column))
                                : reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return {type, QByteArray(bytes, sqlite3_column_bytes(row, column))};
    }
};

// The folded title and reader's text of a row of the account's.
std::pair<QByteArray, QByteArray> Opened(const ReadRow& row, const DataKey& key,
                                         EntryOpeners& openers)
{
    const auto value = [&](const ReadRow::Cell& cell, ColumnOpener& opener) -> QByteArray {
        switch (cell.type) {
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB:
            return opener.Open(key, row.id, cell.bytes).value_or(QByteArray());
        default:
            return cell.bytes;
        }
    };
    const QByteArray reader =
        row.description.type != SQLITE_NULL
            ? ReaderText(QString::fromUtf8(value(row.description, openers.description))).toUtf8()
            : value(row.text, openers.text);
    return {Folded(value(row.title, openers.title)), Folded(reader)};
}

// A row taken into texts (another person's row is only forgotten: it may
// have been theirs all along).
void Take(Texts& texts, const ReadRow& row, std::pair<QByteArray, QByteArray> opened)
{
    texts.Remove(row.id);
    if (row.owned)
        texts.Add(row.id, opened.first, opened.second);
}

// One row of kColumns, opened and folded into texts.
void TakeRow(Texts& texts, const DataKey& key, EntryOpeners& openers, sqlite3_stmt* stmt)
{
    const ReadRow row(stmt, texts.account);
    Take(texts, row, row.owned ? Opened(row, key, openers) : std::pair<QByteArray, QByteArray>());
}

qint64 HighestStamp(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 stamp = 0;
    if (sqlite3_prepare_v2(db, "SELECT IFNULL(MAX(Stamp), 0) FROM EntryTouched", -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        stamp = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return stamp;
}

// Runs sql with one integer, handing each row to take for as long as it
// wants more.
template <typename Take> bool EachRow(sqlite3* db, const QByteArray& sql, qint64 value, Take take)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(stmt, 1, value);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW && take(stmt)) {
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Runs sql with one integer, taking every row into texts.
bool TakeRows(Texts& texts, const DataKey& key, sqlite3* db, const QByteArray& sql, qint64 value)
{
    EntryOpeners openers;
    return EachRow(db, sql, value, [&](sqlite3_stmt* row) {
        TakeRow(texts, key, openers, row);
        return true;
    });
}

// Each entry's row, for the few entries a search reads one by one.
const QByteArray kEntryRow =
    QByteArray("SELECT e.EntryID") + kColumns + " FROM Entry e WHERE e.EntryID = ?";

// The entries written or deleted since a stamp.
std::vector<qint64> TouchedSince(sqlite3* db, qint64 stamp)
{
    std::vector<qint64> ids;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT EntryID FROM EntryTouched WHERE Stamp > ?", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, stamp);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return ids;
}

// Takes the rows of the entries from first to last into texts, each read by
// its ID, for as long as more says so of the next; how many were taken, or
// nothing when a read fails.
template <typename Ids, typename More>
std::optional<size_t> TakeEntries(Texts& texts, const DataKey& key, sqlite3* db, Ids first,
                                  Ids last, More more)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kEntryRow.constData(), int(kEntryRow.size()), &stmt, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    EntryOpeners openers;
    size_t taken = 0;
    bool ok = true;
    for (; ok && first != last && more(*first); ++first, ++taken) {
        sqlite3_bind_int64(stmt, 1, *first);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            TakeRow(texts, key, openers, stmt);
        ok = (rc == SQLITE_ROW || rc == SQLITE_DONE) && sqlite3_reset(stmt) == SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return ok ? std::optional(taken) : std::nullopt;
}

bool TakeEntries(Texts& texts, const DataKey& key, sqlite3* db, const std::vector<qint64>& ids)
{
    return TakeEntries(texts, key, db, ids.begin(), ids.end(), [](qint64) { return true; })
        .has_value();
}

// A handle of the opening's own, off the window's thread, with its first
// statement run; null when it cannot be had.
sqlite3* OwnHandle(const QString& path, int flags, const char* first)
{
    sqlite3* db = nullptr;
    try {
        db = OpenHandle(path, flags);
    } catch (const EngineError&) {
        return nullptr;
    }
    if (sqlite3_exec(db, first, nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    sqlite3_close_v2(db);
    return nullptr;
}

// The texts as the opening takes them in, in the order of their EntryIDs,
// shared with a search made meanwhile: every entry up to reached is in.
struct OpeningTexts {
    std::mutex lock; // held while the opening adds to the texts or a search reads them
    std::unique_ptr<Texts> texts = std::make_unique<Texts>();
    std::atomic<qint64> reached{0};
};

// The opening reads its rows in batches, each opened (the reader's text
// derived from the rich text, most of the work) on several threads at once
// and taken in in the order of their IDs.
constexpr size_t kOpeningBatch = 1024;
constexpr unsigned kOpeningThreads = 4;

void TakeBatch(OpeningTexts& into, const DataKey& key, std::vector<EntryOpeners>& openers,
               std::vector<ReadRow>& batch)
{
    if (batch.empty())
        return;
    std::vector<std::pair<QByteArray, QByteArray>> opened(batch.size());
    const size_t parts = openers.size();
    const auto open = [&](size_t part) {
        for (size_t i = batch.size() * part / parts; i < batch.size() * (part + 1) / parts; ++i)
            if (batch[i].owned)
                opened[i] = Opened(batch[i], key, openers[part]);
    };
    std::vector<std::future<void>> others;
    for (size_t part = 1; part < parts; ++part)
        others.push_back(std::async(std::launch::async, open, part));
    open(0);
    for (auto& other : others)
        other.get();
    const std::lock_guard hold(into.lock);
    for (size_t i = 0; i < batch.size(); ++i)
        Take(*into.texts, batch[i], std::move(opened[i]));
    into.reached = batch.back().id;
    batch.clear();
}

// Read in one transaction, so the stamp and the rows agree.
bool ReadTexts(const QString& path, qint64 account, const DataKey& key,
               const std::atomic<bool>& stop, OpeningTexts& into)
{
    sqlite3* db = OwnHandle(path, SQLITE_OPEN_READONLY, "BEGIN");
    bool ok = db != nullptr;
    if (ok) {
        {
            const std::lock_guard hold(into.lock);
            into.texts->account = account;
            into.texts->stamp = HighestStamp(db);
        }
        std::vector<EntryOpeners> openers(
            std::clamp(std::thread::hardware_concurrency(), 1u, kOpeningThreads));
        std::vector<ReadRow> batch;
        batch.reserve(kOpeningBatch);
        ok = EachRow(db, kAllRows, account, [&](sqlite3_stmt* row) {
            batch.emplace_back(row, account);
            if (batch.size() == kOpeningBatch)
                TakeBatch(into, key, openers, batch);
            return !stop;
        });
        if (ok && !stop)
            TakeBatch(into, key, openers, batch);
    }
    sqlite3_close_v2(db);
    ok = ok && !stop;
    if (ok) {
        // The arena grew by doubling; the allocator overwrites each block it
        // hands out, so room never used would be memory held all the same.
        const std::lock_guard hold(into.lock);
        into.texts->arena.squeeze();
        into.reached = std::numeric_limits<qint64>::max();
    }
    return ok;
}

// Below this many entries the texts open quickly enough for any search.
constexpr qsizetype kIndexedFrom = 5000;

// Writes the account's word index from its opened texts when it has none
// (or one that does not open), or when more entries were written since it
// was than a search would like to read one by one; always when forced.
bool WriteIndexWhenDue(const QString& path, const Texts& texts, const DataKey& key, bool force)
{
    const auto count = qsizetype(texts.entries.size());
    if (!force && count < kIndexedFrom)
        return false;
    sqlite3* db = OwnHandle(path, SQLITE_OPEN_READWRITE, "PRAGMA secure_delete = ON");
    bool ok = db != nullptr;
    if (ok && !force) {
        const auto index = WordIndex::Load(db, texts.account, key);
        force = !index || index->Stamp() > texts.stamp ||
                qsizetype(TouchedSince(db, index->Stamp()).size()) > count / 100 + 64;
    }
    if (ok && force) {
        std::vector<IndexedEntry> entries;
        entries.reserve(texts.entries.size());
        for (const auto& [id, spans] : texts.entries)
            entries.push_back({id, texts.View(spans.first), texts.View(spans.second)});
        ok = WriteWordIndex(db, texts.account, key, texts.stamp, std::move(entries));
    }
    sqlite3_close_v2(db);
    return ok && force;
}

// The last pattern's entries, and what they were found in.
struct LastFound {
    qint64 account = 0;
    qint64 stamp = 0;
    QString pattern;
    std::shared_ptr<const FoundEntries> found;
};

struct Opening {
    std::shared_ptr<std::atomic<bool>> stop;
    std::shared_ptr<OpeningTexts> opening;
    std::future<bool> future; // whether the opening read every entry
    std::unique_ptr<Texts> texts;
    std::vector<qint64> deleted; // here while the opening was underway
    LastFound last;

    bool Underway() const
    {
        return future.valid() &&
               future.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
};

Opening& State()
{
    static Opening state;
    return state;
}

// The opened texts, up to date with the file as of stamp (the highest
// EntryTouched stamp, read before); the opening is waited for, and done here
// when it failed in the background.
Texts& Current(sqlite3* db, qint64 stamp)
{
    Opening& state = State();
    const DataKey* key = SignedInKey();
    if (!key)
        throw EngineError(QStringLiteral("Nobody is signed in."));
    if (state.future.valid()) {
        if (state.future.get())
            state.texts = std::move(state.opening->texts);
        state.opening.reset();
        for (const qint64 id : state.deleted)
            if (state.texts)
                state.texts->Remove(id);
        state.deleted.clear();
    }
    if (!state.texts || state.texts->account != SignedInAccount()) {
        auto texts = std::make_unique<Texts>();
        texts->account = SignedInAccount();
        texts->stamp = stamp;
        if (!TakeRows(*texts, *key, db, kAllRows, texts->account))
            throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
        texts->arena.squeeze();
        state.texts = std::move(texts);
    }
    Texts& texts = *state.texts;
    if (stamp != texts.stamp) {
        if (!TakeRows(texts, *key, db, kTouchedRows, texts.stamp))
            throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
        texts.stamp = stamp;
        texts.Compact();
    }
    return texts;
}

// Every run of plain letters of the pattern, folded, in UTF-8: every text
// that matches holds each.
std::vector<QByteArray> PlainRuns(const JetPattern& pattern)
{
    std::vector<QByteArray> runs;
    for (const std::u32string& run : pattern.PlainRuns())
        runs.push_back(TextOfCodePoints(run).toUtf8());
    return runs;
}

// The longest of them, the rarest to find.
QByteArray LongestRun(const JetPattern& pattern)
{
    QByteArray longest;
    for (QByteArray& run : PlainRuns(pattern))
        if (run.size() > longest.size())
            longest = std::move(run);
    return longest;
}

// Whether the pattern is nothing but * + run + *: then holding the run is
// matching.
bool IsRunBetweenStars(const JetPattern& pattern, QByteArrayView run)
{
    const auto only = pattern.OnlyRunBetweenStars();
    return !run.isEmpty() && only && TextOfCodePoints(*only).toUtf8() == run;
}

// The entries whose texts hold run, among those whose texts begin at the
// arena's places from first up to last.
std::vector<const Texts::Entry*> HoldingIn(const Texts& texts, QByteArrayView run, size_t first,
                                           size_t last)
{
    const auto offset = [&](size_t place) {
        return place < texts.places.size() ? qsizetype(texts.places[place].first)
                                           : texts.arena.size();
    };
    const QByteArrayView part(texts.arena.constData(), offset(last));
    std::vector<const Texts::Entry*> holding;
    qsizetype from = offset(first), at;
    while ((at = FindIn(part, run, from)) >= 0) {
        const Texts::Entry* owner = texts.Owner(at);
        if (!owner) {
            from = at + 1;
            continue;
        }
        holding.push_back(owner);
        from = qsizetype(owner->second.second.offset) + owner->second.second.length + 1;
    }
    return holding;
}

// From this size on the arena is searched in parts at once, each part whole
// entries: one core alone reads memory at a fraction of the speed of several.
constexpr qsizetype kPartedFrom = qsizetype(16) << 20;
constexpr size_t kMostParts = 4;

std::vector<const Texts::Entry*> EntriesHolding(const Texts& texts, QByteArrayView run)
{
    const size_t places = texts.places.size();
    const size_t parts =
        texts.arena.size() < kPartedFrom
            ? 1
            : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostParts);
    std::vector<std::future<std::vector<const Texts::Entry*>>> others;
    for (size_t i = 1; i < parts; ++i)
        others.push_back(std::async(std::launch::async, HoldingIn, std::cref(texts), run,
                                    places * i / parts, places * (i + 1) / parts));
    std::vector<const Texts::Entry*> holding = HoldingIn(texts, run, 0, places / parts);
    for (auto& other : others) {
        const auto more = other.get();
        holding.insert(holding.end(), more.begin(), more.end());
    }
    return holding;
}

// The entries whose title or reader text matches a pattern: one pass over
// the arena for the pattern's longest run, then the whole pattern where it
// is more.
std::vector<qint64> EntriesMatching(const JetPattern& pattern, const Texts& texts)
{
    std::vector<qint64> ids;
    if (!pattern.IsValid())
        return ids;
    const QByteArray run = LongestRun(pattern);
    const bool onlyRun = IsRunBetweenStars(pattern, run);
    const auto matches = [&](const std::pair<Span, Span>& spans) {
        return onlyRun || pattern.Matches(QString::fromUtf8(texts.View(spans.first))) ||
               pattern.Matches(QString::fromUtf8(texts.View(spans.second)));
    };
    if (run.isEmpty()) {
        for (const auto& [id, spans] : texts.entries)
            if (matches(spans))
                ids.push_back(id);
        return ids;
    }
    for (const Texts::Entry* entry : EntriesHolding(texts, run))
        if (matches(entry->second))
            ids.push_back(entry->first);
    return ids;
}

// The found entries of a statement, as bits from the lowest EntryID found:
// every row of the statement asks, and a bit is quicker to read than a hash.
struct Matcher {
    qint64 lowest = 0;
    std::vector<bool> found;

    explicit Matcher(const std::vector<qint64>& ids) // sorted
    {
        if (ids.empty())
            return;
        lowest = ids.front();
        found.resize(size_t(ids.back() - lowest + 1));
        for (const qint64 id : ids)
            found[size_t(id - lowest)] = true;
    }
    bool Found(qint64 id) const
    {
        return id >= lowest && id - lowest < qint64(found.size()) && found[size_t(id - lowest)];
    }
};

// Beyond this share of the entries a search meets the opening, which reads
// every entry anyway, rather than reading every candidate one by one.
constexpr qsizetype kCandidateShare = 8;
// A search meeting the opening reads with the window's connection and with
// connections of its own on threads of their own, batch by batch, each batch
// matched as it is read so that no second copy of the texts builds up; six,
// as each reader's text is derived from its rich text on the way.
constexpr int kMeetingReaders = 6;
constexpr qsizetype kMeetingBatch = 256;

// The candidates of a search meeting the opening, taken in batches from the
// highest down by its readers.
struct Meeting {
    const std::vector<qint64>& read; // ascending
    const QString& pattern;
    const DataKey& key;
    const OpeningTexts& opening;
    qint64 account;
    std::atomic<qsizetype> left; // read's places below this are not yet taken
    std::vector<char> taken;     // by place, each written by the one reader of its batch
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::vector<qint64> found;

    Meeting(const std::vector<qint64>& ids, const QString& jet, const DataKey& sealing,
            const OpeningTexts& texts, qint64 owner)
        : read(ids), pattern(jet), key(sealing), opening(texts), account(owner),
          left(qsizetype(ids.size())), taken(ids.size(), 0)
    {
    }
};

// Takes batch after batch until the next candidate is one the opening has.
void ReadFromTheTop(Meeting& meeting, sqlite3* db)
{
    const JetPattern pattern(meeting.pattern); // its lists learn letters: one each
    for (;;) {
        const qsizetype high = meeting.left.fetch_sub(kMeetingBatch);
        if (high <= 0 || meeting.failed)
            return;
        const qsizetype low = std::max<qsizetype>(high - kMeetingBatch, 0);
        const auto top = meeting.read.rbegin() + (qsizetype(meeting.read.size()) - high);
        Texts batch;
        batch.account = meeting.account;
        const auto taken = TakeEntries(batch, meeting.key, db, top, top + (high - low),
                                       [&](qint64 id) { return id > meeting.opening.reached; });
        if (!taken) {
            meeting.failed = true;
            return;
        }
        std::fill_n(meeting.taken.begin() + (high - qsizetype(*taken)), *taken, 1);
        const std::vector<qint64> matching = EntriesMatching(pattern, batch);
        {
            const std::lock_guard hold(meeting.lock);
            meeting.found.insert(meeting.found.end(), matching.begin(), matching.end());
        }
        if (qsizetype(*taken) < high - low)
            return;
    }
}

// A reader of the meeting off the window's thread, on a connection of its own.
void ReadFromTheTopApart(Meeting& meeting, const QString& path)
{
    sqlite3* db = OwnHandle(path, SQLITE_OPEN_READONLY, "BEGIN");
    if (db)
        ReadFromTheTop(meeting, db);
    sqlite3_close_v2(db);
}

// Reads and matches the entries of read (ascending) from the highest down
// while the opening reads from the lowest up; where the two meet, the
// opening's matches among the rest join found, and those of the rest that
// were written since the opening read them are read into texts. False when
// no opening is underway to meet.
bool MeetOpening(Texts& texts, const DataKey& key, sqlite3* db, const QString& pattern,
                 const std::vector<qint64>& read, std::vector<qint64>& found)
{
    const Opening& state = State();
    if (!state.Underway() || !state.opening)
        return false;
    OpeningTexts& opening = *state.opening;
    Meeting meeting(read, pattern, key, opening, texts.account);
    const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    std::vector<std::future<void>> apart;
    for (int i = 1; i < kMeetingReaders; ++i)
        apart.push_back(std::async(std::launch::async, ReadFromTheTopApart, std::ref(meeting),
                                   std::cref(path)));
    ReadFromTheTop(meeting, db);
    for (auto& reader : apart)
        reader.get();
    if (meeting.failed)
        return false;
    found.insert(found.end(), meeting.found.begin(), meeting.found.end());
    std::vector<qint64> rest;
    for (size_t place = 0; place < read.size(); ++place)
        if (!meeting.taken[place])
            rest.push_back(read[place]);
    if (rest.empty())
        return true;
    const JetPattern jet(pattern);
    std::vector<qint64> opened;
    qint64 stamp = 0;
    {
        const std::lock_guard hold(opening.lock);
        if (opening.texts->account != texts.account)
            return false;
        stamp = opening.texts->stamp;
        opened = EntriesMatching(jet, *opening.texts);
    }
    std::sort(opened.begin(), opened.end());
    // The opening reads the file as it stood at its stamp; entries written
    // since, and those deleted here meanwhile, are read as they now stand.
    std::vector<qint64> since = TouchedSince(db, stamp), rewritten, unchanged;
    since.insert(since.end(), state.deleted.begin(), state.deleted.end());
    std::sort(since.begin(), since.end());
    std::set_intersection(rest.begin(), rest.end(), since.begin(), since.end(),
                          std::back_inserter(rewritten));
    std::set_difference(rest.begin(), rest.end(), since.begin(), since.end(),
                        std::back_inserter(unchanged));
    std::set_intersection(opened.begin(), opened.end(), unchanged.begin(), unchanged.end(),
                          std::back_inserter(found));
    return TakeEntries(texts, key, db, rewritten);
}

} // namespace

void AddEntryTouchedSchema(Connection& connection)
{
    if (Statement named(connection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = "
                                                   "'trigger' AND name = 'EntryTouchedRemove'"));
        named.Step())
        connection.ExecuteScript(QString::fromLatin1(kTouchedNamingDeleted));
    connection.ExecuteScript(QString::fromLatin1(kTouched));
}

void StartOpeningTexts(const QString& path, qint64 privacyId, const DataKey& key)
{
    ForgetOpenedTexts();
    Opening& state = State();
    state.stop = std::make_shared<std::atomic<bool>>(false);
    state.opening = std::make_shared<OpeningTexts>();
    state.future = std::async(
        std::launch::async,
        [path, privacyId](std::unique_ptr<DataKey> key, std::shared_ptr<std::atomic<bool>> stop,
                          std::shared_ptr<OpeningTexts> into) {
            const bool read = ReadTexts(path, privacyId, *key, *stop, *into);
            // Best effort: without an index a first search waits for the opening.
            if (read)
                WriteIndexWhenDue(path, *into->texts, *key, false);
            return read;
        },
        key.Copy(), state.stop, state.opening);
}

void ForgetOpenedEntry(qint64 id)
{
    Opening& state = State();
    if (state.future.valid())
        state.deleted.push_back(id);
    else if (state.texts)
        state.texts->Remove(id);
    state.last = LastFound();
}

void ForgetOpenedTexts()
{
    Opening& state = State();
    if (state.stop)
        *state.stop = true;
    if (state.future.valid())
        state.future.get();
    state.texts.reset();
    state.opening.reset();
    state.deleted.clear();
    state.stop.reset();
    state.last = LastFound();
}

bool IndexAccountWords(const QString& path, qint64 privacyId, const DataKey& key)
{
    const std::atomic<bool> stop{false};
    OpeningTexts texts;
    return ReadTexts(path, privacyId, key, stop, texts) &&
           WriteIndexWhenDue(path, *texts.texts, key, true);
}

std::optional<FoundEntries> EntriesFoundByWordIndex(sqlite3* db, const QString& pattern)
{
    const DataKey* key = SignedInKey();
    if (!key)
        return std::nullopt;
    const JetPattern jet(pattern);
    if (!jet.IsValid())
        return FoundEntries();
    const std::vector<QByteArray> runs = PlainRuns(jet);
    std::vector<QByteArrayView> parts;
    for (const QByteArray& run : runs)
        for (const QByteArrayView part : WordParts(run))
            parts.push_back(part);
    if (parts.empty())
        return std::nullopt;
    const auto index = WordIndex::Load(db, SignedInAccount(), *key);
    if (!index || index->Stamp() > HighestStamp(db))
        return std::nullopt;
    // Entries that can match have a word holding each part.
    std::optional<std::vector<qint64>> candidates;
    for (const QByteArrayView part : parts) {
        auto with = index->EntriesWith(part);
        if (!with)
            return std::nullopt;
        if (candidates) {
            std::vector<qint64> both;
            std::set_intersection(candidates->begin(), candidates->end(), with->begin(),
                                  with->end(), std::back_inserter(both));
            with = std::move(both);
        }
        candidates = std::move(with);
    }
    std::vector<qint64> touched = TouchedSince(db, index->Stamp());
    std::sort(touched.begin(), touched.end());
    // A pattern that is one piece of a word between stars matches just where
    // a word holds it: then only entries written since the index are read,
    // unless something was deleted since (row 0), which may be a candidate.
    const bool deletedSince = !touched.empty() && touched.front() == 0;
    const bool sure = parts.size() == 1 && IsRunBetweenStars(jet, parts.front()) && !deletedSince;
    std::vector<qint64> found, read;
    if (sure) {
        std::set_difference(candidates->begin(), candidates->end(), touched.begin(), touched.end(),
                            std::back_inserter(found));
        read = std::move(touched);
    } else {
        std::set_union(candidates->begin(), candidates->end(), touched.begin(), touched.end(),
                       std::back_inserter(read));
    }
    Texts texts;
    texts.account = SignedInAccount();
    if (qsizetype(read.size()) > index->EntryCount() / kCandidateShare + 64) {
        if (!MeetOpening(texts, *key, db, pattern, read, found))
            return std::nullopt;
    } else if (!TakeEntries(texts, *key, db, read)) {
        return std::nullopt;
    }
    const std::vector<qint64> matching = EntriesMatching(jet, texts);
    found.insert(found.end(), matching.begin(), matching.end());
    std::sort(found.begin(), found.end());
    return FoundEntries{std::move(found), index->EntryCount()};
}

std::shared_ptr<const FoundEntries> EntriesFound(sqlite3* db, const QString& pattern)
{
    Opening& state = State();
    // Taken before the entries are read: should another program write
    // meanwhile, the next search reads them again rather than trust this.
    LastFound now{SignedInAccount(), HighestStamp(db), pattern, nullptr};
    LastFound& last = state.last;
    if (last.found && last.account == now.account && last.stamp == now.stamp &&
        last.pattern == now.pattern)
        return last.found;
    std::optional<FoundEntries> found;
    if (state.Underway())
        found = EntriesFoundByWordIndex(db, pattern);
    if (!found) {
        const Texts& texts = Current(db, now.stamp);
        found = FoundEntries{EntriesMatching(JetPattern(pattern), texts),
                             qsizetype(texts.entries.size())};
        std::sort(found->ids.begin(), found->ids.end());
    }
    now.found = std::make_shared<const FoundEntries>(std::move(*found));
    last = std::move(now);
    return last.found;
}

void EntryWordsLikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 2) {
        sqlite3_result_error(context, "EntryWordsLike takes an entry and a pattern", -1);
        return;
    }
    auto* matcher = static_cast<Matcher*>(sqlite3_get_auxdata(context, 1));
    if (!matcher) {
        try {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
            matcher =
                new Matcher(EntriesFound(sqlite3_context_db_handle(context),
                                         QString::fromUtf8(text, sqlite3_value_bytes(argv[1])))
                                ->ids);
        } catch (const EngineError& error) {
            sqlite3_result_error(context, error.message().toUtf8().constData(), -1);
            return;
        }
        sqlite3_set_auxdata(context, 1, matcher, [](void* p) { delete static_cast<Matcher*>(p); });
        matcher = static_cast<Matcher*>(sqlite3_get_auxdata(context, 1));
        if (!matcher) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    sqlite3_result_int(context, matcher->Found(sqlite3_value_int64(argv[0])) ? 1 : 0);
}
