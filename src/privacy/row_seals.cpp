#include "privacy/row_seals.h"

#include "crypto/sealing.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "platform/settings.h"
#include "privacy/signed_in_key.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <sodium.h>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

struct SealedTable {
    const char16_t* name;
    const char16_t* key;
    bool counted; // the draft is replaced and removed as a matter of course
};

constexpr std::array<SealedTable, 5> kTables = {{
    {u"Entry", u"EntryID", true},
    {u"Person", u"PersonID", true},
    {u"Category", u"CategoryID", true},
    {u"PersonalWord", u"PersonalWordID", true},
    {u"Draft", u"rowid", false}, // a row for each running copy
}};

const SealedTable* Find(QStringView table)
{
    for (const SealedTable& t : kTables)
        if (table.compare(QStringView(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString Name(const char16_t* name) { return QString::fromUtf16(name); }

// The hashing key, derived from the data key so that no sealed value and no
// row seal share a key.
class HashKey {
public:
    explicit HashKey(const DataKey& key)
    {
        static_assert(crypto_kdf_KEYBYTES == DataKey::kBytes);
        crypto_kdf_derive_from_key(m_bytes.data(), m_bytes.size(), 1, "DbRowSea", key.bytes());
    }
    ~HashKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }
    HashKey(const HashKey&) = delete;
    HashKey& operator=(const HashKey&) = delete;
    const unsigned char* bytes() const { return m_bytes.data(); }

private:
    std::array<unsigned char, crypto_generichash_KEYBYTES> m_bytes;
};

// Each part goes in with its length, so no two rows hash alike by moving
// bytes from one value to the next.
class Hash {
public:
    Hash(const HashKey& key, QByteArrayView what, qint64 id)
    {
        crypto_generichash_init(&m_state, key.bytes(), crypto_generichash_KEYBYTES,
                                crypto_generichash_BYTES);
        Part(what);
        Number(id);
    }
    void Part(QByteArrayView bytes)
    {
        Number(bytes.size());
        crypto_generichash_update(&m_state, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  size_t(bytes.size()));
    }
    void Number(qint64 n)
    {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(quint64(n) >> (8 * i));
        crypto_generichash_update(&m_state, bytes, sizeof bytes);
    }
    QByteArray Result()
    {
        QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
        crypto_generichash_final(&m_state, reinterpret_cast<unsigned char*>(out.data()),
                                 size_t(out.size()));
        return out;
    }

private:
    crypto_generichash_state m_state;
};

const QString kSealColumn = QStringLiteral("RowSeal");

// A statement's columns of the table (its first width), by their names in
// lower case and in order, the seal's own left out.
using ColumnOrder = std::vector<std::pair<QByteArray, int>>;
ColumnOrder OrderOf(sqlite3_stmt* statement, int width)
{
    ColumnOrder columns;
    for (int c = 0; c < width; ++c) {
        const QByteArray name = QByteArray(sqlite3_column_name(statement, c)).toLower();
        if (name != "rowseal")
            columns.emplace_back(name, c);
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

// The seal of the statement's current row: each value that is not Null goes
// in with its column's name and its storage class, as SQLite keeps it. A
// column added later, Null in every older row, changes no older seal.
QByteArray SealOf(const HashKey& key, const SealedTable& table, sqlite3_stmt* row,
                  const ColumnOrder& columns, qint64 id)
{
    Hash hash(key, "Daybrook/Row/" + Name(table.name).toUtf8(), id);
    for (const auto& [name, c] : columns) {
        const int type = sqlite3_column_type(row, c);
        if (type == SQLITE_NULL)
            continue;
        hash.Part(name);
        hash.Number(type);
        switch (type) {
        case SQLITE_INTEGER:
            hash.Number(sqlite3_column_int64(row, c));
            break;
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, c);
            qint64 bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            hash.Number(bits);
            break;
        }
        default:
            hash.Part(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(row, c)),
                                     sqlite3_column_bytes(row, c)));
        }
    }
    return hash.Result();
}

// The rows of the table whose column by holds value: each one's key, the
// seal it should carry and the one it carries (null when none).
struct RowState {
    qint64 id;
    QByteArray due, carried;
};
// A reading off the window's thread gives up as soon as stop is set.
std::vector<RowState> Rows(Connection& connection, const HashKey& key, const SealedTable& table,
                           const QString& by, qint64 value, const std::atomic<bool>* stop = nullptr)
{
    Statement read(connection,
                   QStringLiteral("SELECT *, %1 FROM %2 WHERE %3 = ?")
                       .arg(QuotedIdentifier(Name(table.key)), QuotedIdentifier(Name(table.name)),
                            QuotedIdentifier(by)),
                   {value});
    std::vector<RowState> rows;
    sqlite3_stmt* stmt = read.handle();
    const int idColumn = sqlite3_column_count(stmt) - 1;
    int sealColumn = -1;
    for (int c = 0; c < idColumn; ++c)
        if (kSealColumn.compare(QString::fromUtf8(sqlite3_column_name(stmt, c)),
                                Qt::CaseInsensitive) == 0)
            sealColumn = c;
    const ColumnOrder columns = OrderOf(stmt, idColumn);
    while ((!stop || !*stop) && read.Step()) {
        const qint64 id = sqlite3_column_int64(stmt, idColumn);
        rows.push_back({id, SealOf(key, table, stmt, columns, id),
                        read.IsBlob(sealColumn) ? read.Blob(sealColumn) : QByteArray()});
    }
    return rows;
}

std::vector<RowState> AccountRows(Connection& connection, const HashKey& key,
                                  const SealedTable& table, qint64 privacyId,
                                  const std::atomic<bool>* stop = nullptr)
{
    return Rows(connection, key, table, QStringLiteral("PrivacyID"), privacyId, stop);
}

std::optional<RowState> OneRow(Connection& connection, const HashKey& key, const SealedTable& table,
                               qint64 id)
{
    auto rows = Rows(connection, key, table, Name(table.key), id);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

qint64 CountedRows(Connection& connection, qint64 privacyId)
{
    qint64 rows = 0;
    for (const SealedTable& table : kTables) {
        if (!table.counted)
            continue;
        Statement count(connection,
                        QStringLiteral("SELECT count(*) FROM %1 WHERE PrivacyID = ?")
                            .arg(QuotedIdentifier(Name(table.name))),
                        {privacyId});
        if (count.Step())
            rows += sqlite3_column_int64(count.handle(), 0);
    }
    return rows;
}

QByteArray CountSeal(const HashKey& key, qint64 privacyId, qint64 rows)
{
    Hash hash(key, "Daybrook/RowSealed", privacyId);
    hash.Number(rows);
    return hash.Result();
}

void WriteCount(Connection& connection, const HashKey& key, qint64 privacyId, qint64 rows)
{
    connection.Execute(QStringLiteral("INSERT OR REPLACE INTO RowSealed(PrivacyID, RowCount, "
                                      "RowSeal) VALUES (?, ?, ?)"),
                       {privacyId, rows, CountSeal(key, privacyId, rows)});
}

void StoreCount(Connection& connection, const HashKey& key, qint64 privacyId)
{
    WriteCount(connection, key, privacyId, CountedRows(connection, privacyId));
}

// The count Daybrook kept: none when the account never had row seals; null
// inside when the count was altered.
std::optional<std::optional<qint64>> KeptCount(Connection& connection, const HashKey& key,
                                               qint64 privacyId)
{
    Statement read(connection,
                   QStringLiteral("SELECT RowCount, RowSeal FROM RowSealed WHERE PrivacyID = ?"),
                   {privacyId});
    if (!read.Step())
        return std::nullopt;
    const qint64 rows = sqlite3_column_int64(read.handle(), 0);
    const QByteArray seal = read.IsBlob(1) ? read.Blob(1) : QByteArray();
    const QByteArray due = CountSeal(key, privacyId, rows);
    if (seal.size() != due.size() ||
        sodium_memcmp(seal.constData(), due.constData(), size_t(due.size())) != 0)
        return std::optional<qint64>();
    return std::optional<qint64>(rows);
}

// A row's seal is written as the hash's first half, a tag as long as the
// sealing's own, which is plenty and saves a row's worth of bytes in a
// hundred; rows sealed before carry the whole hash.
constexpr qsizetype kRowSealBytes = 16;

bool Holds(const RowState& row)
{
    const qsizetype length = row.carried.size();
    return (length == kRowSealBytes || length == row.due.size()) &&
           sodium_memcmp(row.carried.constData(), row.due.constData(), size_t(length)) == 0;
}

void StoreSeal(Connection& connection, const SealedTable& table, qint64 id, const QByteArray& seal)
{
    connection.Execute(
        QStringLiteral("UPDATE %1 SET RowSeal = ? WHERE %2 = ?")
            .arg(QuotedIdentifier(Name(table.name)), QuotedIdentifier(Name(table.key))),
        {seal.left(kRowSealBytes), id});
}

// What a check found, with whether the kept count is to be written again.
struct Found {
    RowsChangedOutside rows;
    bool recount = false;
};

// Every row of the account read in one transaction, so the count kept and
// the rows agree; none when stopped or when the file cannot be read.
std::optional<Found> ReadAndCheck(const QString& path, qint64 privacyId, const DataKey& key,
                                  const std::atomic<bool>& stop)
{
    try {
        const auto connection = Connection::OpenForCopy(path);
        connection->ExecuteScript(QStringLiteral("BEGIN"));
        const HashKey hashKey(key);
        const auto kept = KeptCount(*connection, hashKey, privacyId);
        Found found;
        qint64 present = 0;
        for (const SealedTable& table : kTables)
            for (const RowState& row : AccountRows(*connection, hashKey, table, privacyId, &stop)) {
                present += table.counted ? 1 : 0;
                if (row.carried.isNull())
                    ++found.rows.added;
                else if (!Holds(row))
                    ++found.rows.changed;
            }
        if (stop)
            return std::nullopt;
        if (kept && *kept)
            found.rows.removed = qMax<qint64>(0, **kept - (present - found.rows.added));
        found.recount = !kept || !*kept || found.rows.removed > 0;
        return found;
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

struct Check {
    std::shared_ptr<std::atomic<bool>> stop;
    std::future<std::optional<Found>> future;
    RowsChangedOutside last;
    // Who hears of the next check, and of the one under way.
    std::function<void(const RowsChangedOutside&)> tell, telling;
};

Check& State()
{
    static Check check;
    return check;
}

// On the window's thread, once the check is done: the count written again
// where it was out of date (so a removal is told once), and the person told.
void Deliver()
{
    Check& state = State();
    if (!state.future.valid() ||
        state.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const auto found = state.future.get();
    state.stop.reset();
    const DataKey* key = SignedInKey();
    if (!found || !key)
        return;
    if (found->recount) {
        auto connection = Connection::Open(gDatabasePath, DatabasePassword());
        WriteTransaction writing(*connection);
        StoreCount(*connection, HashKey(*key), SignedInAccount());
        writing.Commit();
    }
    state.last = found->rows;
    if (const auto tell = std::exchange(state.telling, {}))
        tell(found->rows);
}

bool HasCount(Connection& connection, qint64 privacyId)
{
    Statement read(connection, QStringLiteral("SELECT 1 FROM RowSealed WHERE PrivacyID = ?"),
                   {privacyId});
    return read.Step();
}

bool AnyRowSealed(Connection& connection, qint64 privacyId)
{
    for (const SealedTable& table : kTables) {
        Statement read(connection,
                       QStringLiteral("SELECT 1 FROM %1 WHERE PrivacyID = ? AND RowSeal IS NOT "
                                      "NULL LIMIT 1")
                           .arg(QuotedIdentifier(Name(table.name))),
                       {privacyId});
        if (read.Step())
            return true;
    }
    return false;
}

} // namespace

void AddRowSealSchema(Connection& connection)
{
    for (const SealedTable& table : kTables) {
        Statement has(connection,
                      QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"),
                      {Name(table.name), kSealColumn});
        if (has.Step() && sqlite3_column_int64(has.handle(), 0) == 0)
            connection.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN RowSeal BLOB")
                                   .arg(QuotedIdentifier(Name(table.name))));
    }
    connection.ExecuteScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS RowSealed (PrivacyID INTEGER PRIMARY KEY, RowCount INTEGER "
        "NOT NULL, RowSeal BLOB NOT NULL);"));
}

void SealRow(Connection& connection, const DataKey& key, QStringView table, qint64 row)
{
    const SealedTable* sealed = Find(table);
    if (!sealed)
        return;
    const HashKey hashKey(key);
    if (const auto state = OneRow(connection, hashKey, *sealed, row))
        StoreSeal(connection, *sealed, row, state->due);
}

void SealAccountRows(Connection& connection, qint64 privacyId, const DataKey& key)
{
    const HashKey hashKey(key);
    for (const SealedTable& table : kTables)
        for (const RowState& row : AccountRows(connection, hashKey, table, privacyId))
            if (!Holds(row))
                StoreSeal(connection, table, row.id, row.due);
    StoreCount(connection, hashKey, privacyId);
}

void ResealAccountRows(Connection& connection, qint64 privacyId, const DataKey& oldKey,
                       const DataKey& newKey, const std::function<void()>& resealWords)
{
    const HashKey oldHash(oldKey);
    std::vector<QSet<qint64>> own(kTables.size());
    for (size_t t = 0; t < kTables.size(); ++t)
        for (const RowState& row : AccountRows(connection, oldHash, kTables[t], privacyId))
            if (Holds(row))
                own[t].insert(row.id);
    const auto kept = KeptCount(connection, oldHash, privacyId);
    resealWords();
    const HashKey newHash(newKey);
    for (size_t t = 0; t < kTables.size(); ++t)
        for (const RowState& row : AccountRows(connection, newHash, kTables[t], privacyId))
            if (own[t].contains(row.id))
                StoreSeal(connection, kTables[t], row.id, row.due);
    if (kept && *kept)
        WriteCount(connection, newHash, privacyId, **kept);
    else
        StoreCount(connection, newHash, privacyId);
}

void CountAccountRows(Connection& connection, qint64 privacyId, const DataKey& key)
{
    StoreCount(connection, HashKey(key), privacyId);
}

void KeepRowSeal(Connection& connection, QStringView table, qint64 row)
{
    const DataKey* key = SignedInKey();
    if (!key || !Find(table))
        return;
    SealRow(connection, *key, table, row);
    StoreCount(connection, HashKey(*key), SignedInAccount());
}

bool RowSealHolds(Connection& connection, const DataKey& key, QStringView table, qint64 row)
{
    const SealedTable* sealed = Find(table);
    if (!sealed)
        return true;
    const auto state = OneRow(connection, HashKey(key), *sealed, row);
    return !state || Holds(*state);
}

bool ChangedOutside(QStringView table, qint64 row)
{
    const DataKey* key = SignedInKey();
    return key &&
           !RowSealHolds(*Connection::Open(gDatabasePath, DatabasePassword()), *key, table, row);
}

void CheckRowSeals(Connection& connection, qint64 privacyId, const DataKey& key, KeyFrom from)
{
    ForgetRowCheck();
    State().telling = std::exchange(State().tell, {});
    // No count and no seal beside an older key: a journal of the form before
    // row seals, taken as it stands. A count removed from rows that carry
    // seals is not that, nor is anything beside a key of ours.
    if (from == KeyFrom::None ||
        (from == KeyFrom::BeforeRowSeals && !HasCount(connection, privacyId) &&
         !AnyRowSealed(connection, privacyId))) {
        WriteTransaction writing(connection);
        SealAccountRows(connection, privacyId, key);
        writing.Commit();
        return;
    }
    Check& state = State();
    state.stop = std::make_shared<std::atomic<bool>>(false);
    state.future = std::async(
        std::launch::async,
        [path = connection.path(), privacyId](std::unique_ptr<DataKey> key,
                                              std::shared_ptr<std::atomic<bool>> stop) {
            auto found = ReadAndCheck(path, privacyId, *key, *stop);
            if (found && !*stop && QCoreApplication::instance())
                QMetaObject::invokeMethod(QCoreApplication::instance(), Deliver,
                                          Qt::QueuedConnection);
            return found;
        },
        key.Copy(), state.stop);
}

void WhenRowsChecked(std::function<void(const RowsChangedOutside&)> tell)
{
    State().tell = std::move(tell);
}

void WaitForRowCheck()
{
    Check& state = State();
    if (state.future.valid())
        state.future.wait();
    Deliver();
}

void ForgetRowCheck()
{
    Check& state = State();
    if (state.stop)
        *state.stop = true;
    if (state.future.valid())
        state.future.get();
    state.stop.reset();
    state.last = {};
    state.telling = {};
}

RowsChangedOutside RowsFoundChangedOutside() { return State().last; }

QString RowsChangedOutsideMessage(const RowsChangedOutside& found)
{
    if (found.Total() == 0)
        return {};
    QStringList parts;
    if (found.added)
        parts << QStringLiteral("%1 new").arg(found.added);
    if (found.changed)
        parts << QStringLiteral("%1 changed").arg(found.changed);
    if (found.removed)
        parts << QStringLiteral("%1 removed").arg(found.removed);
    return QStringLiteral("%1 of your entries, people, categories or words were written, changed "
                          "or removed outside Daybrook (%2). Daybrook did not take them as "
                          "yours: they are marked until you save or delete them.")
        .arg(found.Total())
        .arg(parts.join(QStringLiteral(", ")));
}

QString ChangedOutsideText(const QString& what)
{
    return QStringLiteral("This %1 was written or changed outside Daybrook: save it to take it "
                          "as yours, or delete it.")
        .arg(what);
}
