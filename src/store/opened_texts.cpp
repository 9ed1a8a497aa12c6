/*
 * Keeps the signed-in person's titles and reader texts in memory, opened and case-folded, and
 * answers the SQL function EntryWordsLike from them. StartOpeningTexts fills them on a background
 * thread; Current waits for that, then takes in the rows the triggers have noted in EntryTouched
 * since the last stamp. ForgetOpenedTexts stops the thread and drops the texts. Apart from the
 * stop flag, the thread shares nothing with the common state until its future is collected.
 */
#include "store/opened_texts.h"

#include "platform/rich_text.h"
#include "platform/sealing.h"
#include "store/account_keys.h"
#include "store/engine_error.h"
#include "store/jet_pattern.h"
#include "store/sealed_columns.h"
#include "store/sqlite_db.h"

#include <atomic>
#include <cstring>
#include <future>
#include <sodium.h>
#include <sqlite3.h>
#include <unordered_map>

namespace {

// Each change gives its entry the highest stamp plus one, and REPLACE leaves an entry with its
// newest stamp alone. If entry 5 has stamp 1 and entry 8 stamp 2, editing entry 5 moves it to 3,
// so a reader that stopped at 2 fetches just entry 5. A deleted entry keeps a row here, or readers
// would not learn that it went. Plain marks entries with a title or text stored as text instead of
// a sealed blob.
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
CREATE TRIGGER IF NOT EXISTS EntryTouchedRemove AFTER DELETE ON Entry BEGIN
  INSERT OR REPLACE INTO EntryTouched(EntryID, Stamp, Plain) VALUES (old.EntryID,
    (SELECT IFNULL(MAX(Stamp), 0) + 1 FROM EntryTouched), 0);
END;
)SQL";

// The text of the title and of the reader text, or for rows whose reader
// text cannot be trusted (the text is plain, or the reader text missing),
// the text itself to derive it from.
constexpr char kColumns[] =
    ", e.PrivacyID, e.EntryTitle, CASE WHEN typeof(e.EntryDescription) = 'blob' AND "
    "typeof(e.EntryText) = 'blob' THEN NULL ELSE e.EntryDescription END, e.EntryText";
// Every entry of the account, and every entry touched since a stamp (the
// touched row names a deleted entry: its other columns are Null).
const QByteArray kAllRows =
    QByteArray("SELECT e.EntryID") + kColumns + " FROM Entry e WHERE e.PrivacyID = ?";
// This statement does not filter by owner; TakeRow drops the rows of other accounts. TakeRow reads
// columns by position, so both statements must keep the ID first and kColumns after it.
const QByteArray kTouchedRows = QByteArray("SELECT t.EntryID") + kColumns +
                                " FROM EntryTouched t LEFT JOIN Entry e ON e.EntryID = "
                                "t.EntryID WHERE t.Stamp > ?";

// Case-folded as JetPattern compares letters, in UTF-8.
QByteArray Folded(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined before folding, since its halves mean nothing to the folding
        // by themselves. A lone surrogate goes through as it is.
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
    return folded.toUtf8();
}

// An offset instead of a pointer, because the arena may move as it grows. 32 bits suffice while
// the arena stays below 4 GiB.
struct Span {
    quint32 offset = 0, length = 0;
};

struct Texts {
    qint64 account = 0;
    qint64 stamp = 0; // the last EntryTouched stamp taken in
    QByteArray arena; // folded UTF-8
    // Bytes in the arena that no entry's span covers any more.
    qsizetype wasted = 0;
    std::unordered_map<qint64, std::pair<Span, Span>> entries; // title, reader text

    // sodium_memzero is not optimised away, as a plain memset just before the memory is freed
    // could be.
    ~Texts() { sodium_memzero(arena.data(), size_t(arena.size())); }

    // The span is taken before appending, while the arena's size is still the new text's offset: 4
    // bytes added to an arena of 10 give {10, 4}.
    Span Append(const QByteArray& folded)
    {
        const Span span{quint32(arena.size()), quint32(folded.size())};
        arena.append(folded);
        return span;
    }
    // The view points into the arena and is good only until the next Append or Compact.
    QByteArrayView View(Span span) const
    {
        return QByteArrayView(arena.constData() + span.offset, qsizetype(span.length));
    }
    void Remove(qint64 id)
    {
        const auto it = entries.find(id);
        if (it == entries.end())
            return;
        wasted += it->second.first.length + it->second.second.length;
        entries.erase(it);
    }
    // Old texts of changed entries stay in the arena until they are half of it.
    void Compact()
    {
        // With an arena of 10,000 bytes, 4,999 wasted bytes are left alone and 5,000 start a
        // compaction. The floor of 4,096 spares a small arena from being copied after nearly every
        // edit.
        if (wasted < 4096 || wasted * 2 < arena.size())
            return;
        QByteArray fresh;
        fresh.reserve(arena.size() - wasted);
        for (auto& [id, spans] : entries)
            for (Span* span : {&spans.first, &spans.second}) {
                // The old place must be read before the offset is overwritten with the new one.
                const QByteArrayView old = View(*span);
                span->offset = quint32(fresh.size());
                fresh.append(old);
            }
        // The old buffer is wiped before the swap, since it is freed with fresh at the end of the
        // function.
        sodium_memzero(arena.data(), size_t(arena.size()));
        arena.swap(fresh);
        wasted = 0;
    }
};

// One row of kColumns, opened and folded into texts (another person's row is
// only forgotten: it may have been theirs all along).
void TakeRow(Texts& texts, const DataKey& key, sqlite3_stmt* row)
{
    const qint64 id = sqlite3_column_int64(row, 0);
    // Removed whatever follows: a changed entry is added again below, a deleted one has a Null
    // owner and stays out, and taking the same row twice does no harm.
    texts.Remove(id);
    if (sqlite3_column_type(row, 1) == SQLITE_NULL || sqlite3_column_int64(row, 1) != texts.account)
        return;
    const auto value = [&](int column, QStringView name) -> QString {
        switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB: {
            const QByteArray sealed(static_cast<const char*>(sqlite3_column_blob(row, column)),
                                    sqlite3_column_bytes(row, column));
            // A value that does not open counts as empty text, so one bad entry does not stop the
            // search of the others.
            return OpenValue(key, u"Entry", name, id, sealed).value_or(QString());
        }
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                sqlite3_column_bytes(row, column));
        }
    };
    const QString title = value(2, u"EntryTitle");
    // Column 3 is Null when text and reader text are both sealed, and the stored reader text in
    // column 4 then serves. Otherwise the reader text is worked out from column 3.
    const QString reader = sqlite3_column_type(row, 3) != SQLITE_NULL
                               ? ReaderText(value(3, u"EntryDescription"))
                               : value(4, u"EntryText");
    const Span titleSpan = texts.Append(Folded(title));
    texts.entries[id] = {titleSpan, texts.Append(Folded(reader))};
}

// Gives 0 both for an empty table and for a statement that fails.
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

// Runs sql with one integer, taking every row into texts.
bool TakeRows(Texts& texts, const DataKey& key, sqlite3* db, const QByteArray& sql, qint64 value,
              const std::atomic<bool>* stop = nullptr)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(stmt, 1, value);
    int rc;
    // The flag is looked at between rows, so a stop waits for at most the row in hand.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW && !(stop && *stop))
        TakeRow(texts, key, stmt);
    sqlite3_finalize(stmt);
    // SQLITE_ROW here means the loop was stopped early. That counts as success, so a caller that
    // passes stop must test the flag itself, as Open does.
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Off the window's thread, on a read-only handle of its own, in one read
// transaction so the stamp and the rows agree.
std::unique_ptr<Texts> Open(const QString& path, qint64 account, std::unique_ptr<DataKey> key,
                            const std::atomic<bool>& stop)
{
    auto texts = std::make_unique<Texts>();
    texts->account = account;
    sqlite3* db = nullptr;
    // BEGIN takes no snapshot yet; the first read does. Reading the stamp and then the rows inside
    // this transaction shows both from the same state of the file.
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                  SQLITE_OK &&
              sqlite3_busy_timeout(db, 10000) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        texts->stamp = HighestStamp(db);
        ok = TakeRows(*texts, *key, db, kAllRows, account, &stop);
    }
    // Closed on failure too, because SQLite usually hands out a handle even when opening fails.
    // Closing also ends the read transaction.
    sqlite3_close_v2(db);
    return ok && !stop ? std::move(texts) : nullptr;
}

struct Opening {
    // Declared before the future so that it is destroyed after it: a future from std::async waits
    // for its thread when destroyed, and the thread reads this flag until then.
    std::shared_ptr<std::atomic<bool>> stop;
    std::future<std::unique_ptr<Texts>> future;
    std::unique_ptr<Texts> texts;
};

Opening& State()
{
    static Opening state;
    return state;
}

// The opened texts, up to date with the file; the opening is waited for, and
// done here when it failed in the background.
Texts& Current(sqlite3* db)
{
    Opening& state = State();
    const DataKey* key = SignedInKey();
    if (!key)
        throw EngineError(QStringLiteral("Nobody is signed in."));
    // get() leaves the future invalid, so the result is collected once. It is null when the
    // background opening failed, and the next step then opens the texts on the caller's handle.
    if (state.future.valid())
        state.texts = state.future.get();
    if (!state.texts || state.texts->account != SignedInAccount()) {
        auto texts = std::make_unique<Texts>();
        texts->account = SignedInAccount();
        // The stamp is read before the rows. A change that lands between the two is then taken in
        // a second time instead of being missed.
        texts->stamp = HighestStamp(db);
        if (!TakeRows(*texts, *key, db, kAllRows, texts->account))
            throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
        state.texts = std::move(texts);
    }
    Texts& texts = *state.texts;
    const qint64 stamp = HighestStamp(db);
    if (stamp != texts.stamp) {
        if (!TakeRows(texts, *key, db, kTouchedRows, texts.stamp))
            throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
        // Moved on only after the rows are in. If taking them throws, the old stamp stays and the
        // next call fetches the same rows again.
        texts.stamp = stamp;
        texts.Compact();
    }
    return texts;
}

// A pattern read once per statement, with what narrows the texts to try: a
// run of plain letters every match must hold.
struct Matcher {
    JetPattern pattern;
    QByteArray run; // folded UTF-8; empty when the pattern has none
    bool onlyRun;   // a text matches exactly when it holds the run
    // Not owned. The matcher lives as long as SQLite keeps it for the statement, so the texts must
    // not be forgotten while a search is running.
    Texts* texts;

    Matcher(const QString& text, Texts* opened) : pattern(text), texts(opened)
    {
        // The longest run is likely to rule out the most texts.
        std::u32string longest;
        for (const std::u32string& r : pattern.PlainRuns())
            if (r.size() > longest.size())
                longest = r;
        run = TextOfCodePoints(longest).toUtf8();
        const auto only = pattern.OnlyRunBetweenStars();
        // For "*anna*" the run "anna" is the whole condition, so finding it settles the match and
        // the pattern need not be tried.
        onlyRun = only && *only == longest && !run.isEmpty();
    }

    bool Matches(QByteArrayView folded) const
    {
        if (!pattern.IsValid())
            return false;
        // Bytes can be compared directly because both sides are folded UTF-8, in which one
        // character's bytes do not turn up inside another's. Texts without the run are turned down
        // here, before the cost of converting them to UTF-16.
        if (!run.isEmpty() &&
            !memmem(folded.data(), size_t(folded.size()), run.constData(), size_t(run.size())))
            return false;
        return onlyRun || pattern.Matches(QString::fromUtf8(folded));
    }
};

} // namespace

void AddEntryTouchedSchema(Connection& connection)
{
    connection.ExecuteScript(QString::fromLatin1(kTouched));
}

void StartOpeningTexts(const QString& path, qint64 privacyId, const DataKey& key)
{
    // An earlier thread must have ended before its stop flag is replaced below.
    ForgetOpenedTexts();
    Opening& state = State();
    state.stop = std::make_shared<std::atomic<bool>>(false);
    // The thread gets its own copy of the key, so wiping the signed-in one does not pull it away.
    // The flag goes by reference and has to outlive the thread.
    state.future =
        std::async(std::launch::async, Open, path, privacyId, key.Copy(), std::cref(*state.stop));
}

void ForgetOpenedTexts()
{
    Opening& state = State();
    // The order matters: raise the flag, wait for the thread, then let go of the flag it was
    // reading. What the thread returns is thrown away.
    if (state.stop)
        *state.stop = true;
    if (state.future.valid())
        state.future.get();
    state.texts.reset();
    state.stop.reset();
}

void EntryWordsLikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 2) {
        sqlite3_result_error(context, "EntryWordsLike takes an entry and a pattern", -1);
        return;
    }
    // SQLite keeps this for the rows of a statement while the pattern is a constant or a bound
    // value, so the pattern is read and the texts brought up to date once instead of for each
    // entry.
    auto* matcher = static_cast<Matcher*>(sqlite3_get_auxdata(context, 1));
    if (!matcher) {
        try {
            Texts& texts = Current(sqlite3_context_db_handle(context));
            // The text is asked for before its length, so that the length counts the UTF-8 form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
            matcher = new Matcher(QString::fromUtf8(text, sqlite3_value_bytes(argv[1])), &texts);
        } catch (const EngineError& error) {
            // A C++ exception must not pass through SQLite's C code, so it becomes an error of the
            // statement.
            sqlite3_result_error(context, error.message().toUtf8().constData(), -1);
            return;
        }
        sqlite3_set_auxdata(context, 1, matcher, [](void* p) { delete static_cast<Matcher*>(p); });
        // Fetched again because SQLite may discard the data at once when memory is short; the old
        // pointer would then be dangling.
        matcher = static_cast<Matcher*>(sqlite3_get_auxdata(context, 1));
        if (!matcher) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    // An entry that is not among the opened texts, such as another person's, does not match.
    // Otherwise a match in the title or in the reader text is enough.
    const auto it = matcher->texts->entries.find(sqlite3_value_int64(argv[0]));
    const bool found = it != matcher->texts->entries.end() &&
                       (matcher->Matches(matcher->texts->View(it->second.first)) ||
                        matcher->Matches(matcher->texts->View(it->second.second)));
    sqlite3_result_int(context, found ? 1 : 0);
}
