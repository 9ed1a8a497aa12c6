// Longer than our other files on purpose: it is the one class Recordset,
// whose 43 DAO operations all work on the same private rows, blocks and
// current position; split, that state would need a header of its own that
// only these operations could use.
#include "engine/recordset.h"

#include "engine/column_sealing.h"
#include "engine/engine_error.h"
#include "engine/jet_sql.h"
#include "engine/jet_text.h"
#include "engine/sqlite_db.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unordered_map>

namespace {

// A large record set fills tens of megabytes at once, and on 4 KiB pages the
// first touch of every page is a fault; a huge page takes one per 2 MiB.
void AdviseHugePages(const void* begin, size_t bytes)
{
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    const uintptr_t start = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t first = (start + huge - 1) & ~(huge - 1);
    const uintptr_t last = (start + bytes) & ~(huge - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Both grow by moving into a block at least twice as large, advised before
// anything touches it (a block grown in place by realloc cannot take huge
// pages).
void AppendGrowing(QByteArray& arena, const char* data, qsizetype length)
{
    const qsizetype needed = arena.size() + length;
    if (needed > arena.capacity()) {
        QByteArray bigger;
        bigger.reserve(qMax(needed, 2 * arena.capacity()));
        AdviseHugePages(bigger.constData(), size_t(bigger.capacity()));
        bigger.append(arena);
        arena.swap(bigger);
    }
    arena.append(data, length);
}

template <typename T> void MakeRoom(std::vector<T>& items, size_t extra)
{
    if (items.size() + extra <= items.capacity())
        return;
    std::vector<T> bigger;
    bigger.reserve(std::max(items.size() + extra, 2 * items.capacity()));
    AdviseHugePages(bigger.data(), bigger.capacity() * sizeof(T));
    bigger.assign(items.begin(), items.end());
    items.swap(bigger);
}

// Rows read from the file at a time, and blocks kept: a screen of a grid
// is a few dozen rows, and a move by a page stays in the blocks kept.
constexpr int kBlockRows = 256;
constexpr size_t kKeptBlocks = 64;
// Blocks found by counting off keys before all keys are read at once: a
// list read through (a report, the export) then costs one pass.
constexpr int kCountedOffBlocks = 4;

// The statement's own trailing ORDER BY (none inside parentheses).
QRegularExpressionMatch TrailingOrderBy(const QString& sql)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\s+([^()]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return orderBy.match(sql);
}

// Each term of it as "Column [DESC]", the column name without its table.
struct OrderTerm {
    QString column;
    bool descending;
};
OrderTerm ParseOrderTerm(const QString& written)
{
    const QString term = written.trimmed();
    return {term.section(u' ', 0, 0).section(u'.', -1),
            term.endsWith(u" DESC", Qt::CaseInsensitive)};
}
std::vector<OrderTerm> OrderTerms(const QRegularExpressionMatch& orderBy)
{
    std::vector<OrderTerm> terms;
    if (!orderBy.hasMatch())
        return terms;
    for (const QString& term : orderBy.captured(1).split(u','))
        terms.push_back(ParseOrderTerm(term));
    return terms;
}

// Where a word of SQL stands outside parentheses and quotes, from a place
// on; -1 when nowhere.
qsizetype TopLevelWord(const QString& sql, QLatin1StringView word, qsizetype from = 0)
{
    const auto inWord = [&](qsizetype i) {
        return i >= 0 && i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'_');
    };
    int depth = 0;
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'\'' || c == u'"') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && i >= from && !inWord(i - 1) && !inWord(i + word.size()) &&
                   QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// The same statement in the opposite order, term by term.
QString Reversed(const QString& sql)
{
    const QRegularExpressionMatch orderBy = TrailingOrderBy(sql);
    QStringList terms;
    for (QString term : orderBy.captured(1).split(u',')) {
        term = term.trimmed();
        if (term.endsWith(u" DESC", Qt::CaseInsensitive))
            term.chop(5);
        else if (term.endsWith(u" ASC", Qt::CaseInsensitive))
            term = term.chopped(4) + QStringLiteral(" DESC");
        else
            term += QStringLiteral(" DESC");
        terms << term;
    }
    return sql.left(orderBy.capturedStart(1)) + terms.join(QStringLiteral(", "));
}

} // namespace

// ---- Field -----------------------------------------------------------------

QVariant Field::Value() const { return m_owner->FieldValue(m_column); }

void Field::setValue(const QVariant& value) { m_owner->SetFieldValue(m_column, value); }

// ---- opening ---------------------------------------------------------------

Recordset::Recordset(std::shared_ptr<Connection> connection, QString sql, QVariantList params)
    : m_connection(std::move(connection)), m_sql(std::move(sql)), m_params(std::move(params))
{
}

Recordset::~Recordset() = default;

std::shared_ptr<Recordset> Recordset::Open(std::shared_ptr<Connection> connection,
                                           const QString& jetSql, const QVariantList& params)
{
    std::shared_ptr<Recordset> rs(new Recordset(std::move(connection), jetSql, params));
    rs->Load();
    return rs;
}

void Recordset::Describe(void* handle)
{
    auto* stmt = static_cast<sqlite3_stmt*>(handle);
    const int count = sqlite3_column_count(stmt);
    m_columns.clear();
    m_kinds.clear();
    QString table;
    bool oneTable = count > 0;
    QStringList origins;
    m_originTables.clear();
    m_sealed.clear();
    m_entryIdColumn = -1;
    for (int c = 0; c < count; ++c) {
        m_columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const QByteArray decl = QByteArray(sqlite3_column_decltype(stmt, c)).toUpper();
        Kind kind = Kind::Text;
        if (decl.startsWith("INTEGER") || (decl.startsWith("LONG") && !decl.startsWith("LONGTEXT")))
            kind = Kind::Integer;
        else if (decl.startsWith("DOUBLE") || decl.startsWith("REAL"))
            kind = Kind::Real;
        else if (decl.startsWith("DATE"))
            kind = Kind::Date;
        else if (decl.startsWith("BOOLEAN"))
            kind = Kind::Boolean;
        else if (decl.isEmpty())
            kind = Kind::Null; // an expression: its cells keep their own kind
        m_kinds.push_back(kind);

        const char* t = sqlite3_column_table_name(stmt, c);
        const QString columnTable = t ? QString::fromUtf8(t) : QString();
        if (columnTable.isEmpty() || (!table.isEmpty() && columnTable != table))
            oneTable = false;
        table = columnTable;
        const char* origin = sqlite3_column_origin_name(stmt, c);
        origins << (origin ? QString::fromUtf8(origin) : QString());
        m_originTables << columnTable;
        m_sealed.push_back(Sealing().IsSealedColumn(columnTable, origins.back()));
        if (m_entryIdColumn < 0 && Sealing().IsRowBound(columnTable) &&
            origins.back().compare(u"EntryID", Qt::CaseInsensitive) == 0)
            m_entryIdColumn = c;
    }
    m_originColumns = origins;
    m_table.clear();
    m_keyColumn = -1;
    if (!oneTable)
        return;
    for (int c = 0; c < count; ++c) {
        int primaryKey = 0;
        const QByteArray tableUtf8 = table.toUtf8();
        const QByteArray columnUtf8 = origins[c].toUtf8();
        if (sqlite3_table_column_metadata(m_connection->handle(), nullptr, tableUtf8.constData(),
                                          columnUtf8.constData(), nullptr, nullptr, nullptr,
                                          &primaryKey, nullptr) == SQLITE_OK &&
            primaryKey)
            m_keyColumn = c;
    }
    // Writes go back by the column names of the table itself.
    if (m_keyColumn >= 0) {
        m_table = table;
        m_columns = origins;
    }
}

// A long list is read a block at a time: its keys in the statement's order
// completed by the key (so blocks read apart join with no row twice or
// missing), found from the nearest row whose place is known or counted off
// from the nearer end, then the rows of those keys. False where the list is
// read whole instead: no order or a limit of its own, an order by a sealed
// column (carried out after opening), or parts that cannot be told apart.
bool Recordset::PlanBlocks(const QString& sql)
{
    m_orderedSql.clear();
    m_sortTerms.clear();
    m_pageKey = m_keyColumn >= 0 ? m_keyColumn : m_entryIdColumn;
    const QRegularExpressionMatch orderBy = TrailingOrderBy(sql);
    static const QRegularExpression whole(
        QStringLiteral("\\b(LIMIT|GROUP\\s+BY|HAVING|UNION|INTERSECT|EXCEPT|DISTINCT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const qsizetype from = TopLevelWord(sql, QLatin1StringView("FROM"));
    if (m_pageKey < 0 || !orderBy.hasMatch() || sql.contains(whole) || from < 0)
        return false;
    for (const OrderTerm& term : OrderTerms(orderBy)) {
        const int column = FieldIndex(term.column);
        if (column >= 0 && m_sealed[size_t(column)])
            return false;
    }
    const QString key = OriginOf(m_pageKey);
    const QString body = sql.left(orderBy.capturedStart(0)).trimmed();
    const QString order =
        QStringLiteral(" ORDER BY ") + orderBy.captured(1).trimmed() + QStringLiteral(", ") + key;
    const qsizetype where = TopLevelWord(body, QLatin1StringView("WHERE"), from);
    const QString keys = QStringLiteral("SELECT ") + key + u' ' + body.mid(from) + order;
    // The statement's rows that also meet a condition appended to it.
    const QString filtered = where < 0 ? body.mid(from) + QStringLiteral(" WHERE ")
                                       : body.mid(from, where + 5 - from) + QStringLiteral(" (") +
                                             body.mid(where + 5) + QStringLiteral(") AND ");
    const QString rows = body.left(from) + filtered + key + QStringLiteral(" IN (");
    try {
        Statement probeKeys(*m_connection, keys, m_params);
        Statement probeRows(*m_connection, rows + QStringLiteral("?)"), m_params + QVariantList{0});
    } catch (const EngineError&) {
        return false; // an order by the list's own names for its columns
    }
    m_orderedSql = body + order;
    m_keysSql = keys;
    m_rowsSql = rows;
    m_seekSql = QStringLiteral("SELECT ") + key + u' ' + filtered;
    m_order = order;
    PlanSeeking(orderBy);
    return true;
}

// The rows counted by their keys alone, kept apart from the count (LIMIT
// -1), so SQLite leaves out the joins that add no rows: a third of the time.
// With a row kept from before, they are counted in parts, before its first
// term's value, after it, Null, and equal to it (where its index finds them
// as fast as one count), which also gives the row's place now.
void Recordset::Count(const std::optional<QVariantList>& kept)
{
    QString sql = QStringLiteral("SELECT ");
    QVariantList params;
    const auto count = [&](const QString& condition, const QVariantList& values) {
        sql += QStringLiteral("(SELECT count(*) FROM (") + m_seekSql + condition +
               QStringLiteral(" LIMIT -1)), ");
        params << m_params << values;
    };
    const bool placing =
        kept && !m_sortTerms.empty() && kept->front().isValid() && !kept->front().isNull();
    if (placing) {
        const QString& first = m_sortTerms.front().column;
        const QVariant& value = kept->front();
        count(first + QStringLiteral(" < ?"), {value});
        count(first + QStringLiteral(" > ?"), {value});
        count(first + QStringLiteral(" IS NULL"), {});
        count(first + QStringLiteral(" = ?"), {value});
        QVariantList rest{value};
        count(first + QStringLiteral(" = ? AND ") + Before(*kept, rest, 1), rest);
    } else {
        count(QStringLiteral("1"), {});
    }
    sql.chop(2);
    Statement counting(*m_connection, sql, params);
    counting.Step();
    const auto part = [&](int column) {
        return int(sqlite3_column_int64(counting.handle(), column));
    };
    if (!placing) {
        m_rows = part(0);
        return;
    }
    const int before = part(0), after = part(1), nulls = part(2);
    m_rows = before + after + nulls + part(3);
    m_places[part(4) + (m_sortTerms.front().descending ? after : before + nulls)] = *kept;
    m_firstTermNulls = nulls > 0 ? 1 : 0;
}

// A list ordered by plain columns of the statement can find a block's keys
// by their values from a row whose place is known, instead of counting
// them off from an end.
void Recordset::PlanSeeking(const QRegularExpressionMatch& orderBy)
{
    m_sortTerms.clear();
    m_firstTermNulls = -1;
    static const QRegularExpression plain(QStringLiteral("^[\\w.]+(\\s+(ASC|DESC))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<SortTerm> terms;
    for (const QString& written : orderBy.captured(1).split(u',')) {
        const OrderTerm term = ParseOrderTerm(written);
        const int field = FieldIndex(term.column);
        if (!plain.match(written.trimmed()).hasMatch() || field < 0 ||
            m_originTables[field].isEmpty() || m_originColumns[field].isEmpty())
            return;
        terms.push_back({OriginOf(field), term.descending, field});
    }
    terms.push_back({OriginOf(m_pageKey), false, m_pageKey});
    m_sortTerms = std::move(terms);
}

QString Recordset::OriginOf(int column) const
{
    return QuotedIdentifier(m_originTables[column]) + u'.' +
           QuotedIdentifier(m_originColumns[column]);
}

void Recordset::Load()
{
    const QString sql = TranslateJet(m_sql);
    Statement statement(*m_connection, sql, m_params);
    sqlite3_stmt* stmt = statement.handle();
    Describe(stmt);
    const int columns = int(m_columns.size());
    m_openers.clear();
    for (int c = 0; c < columns; ++c)
        m_openers.push_back(m_sealed[size_t(c)]
                                ? Sealing().Reader(m_originTables[c], m_originColumns[c])
                                : nullptr);
    // Read again, a list keeps the place of the block of its current row.
    std::optional<QVariantList> kept;
    if (m_position >= 0 && m_position < m_rows)
        kept = SortValuesAt(m_position / kBlockRows * kBlockRows);
    m_blocks.clear();
    m_allKeys.clear();
    m_places.clear();
    m_countedOff = 0;
    if (!PlanBlocks(sql)) {
        ReadRows(statement, Whole());
        m_rows = Whole().rows;
        SortOpened();
    } else {
        Count(kept);
        ReadBlock(0);
    }
    m_position = m_rows > 0 ? 0 : -1;
    m_currentDeleted = false;
    m_noMatch = false;
    m_editMode = EditMode::None;
}

void Recordset::ReadRows(Statement& statement, Block& block) const
{
    sqlite3_stmt* stmt = statement.handle();
    const int columns = int(m_columns.size());
    while (statement.Step()) {
        MakeRoom(block.cells, size_t(columns));
        for (int c = 0; c < columns; ++c) {
            Cell cell;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                cell.kind = Kind::Null;
                break;
            case SQLITE_INTEGER:
                cell.kind = Kind::Integer;
                cell.integer = sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                cell.kind = Kind::Real;
                cell.real = sqlite3_column_double(stmt, c);
                break;
            case SQLITE_BLOB:
                if (m_sealed[size_t(c)]) {
                    const int length = sqlite3_column_bytes(stmt, c);
                    cell.kind = Kind::Sealed;
                    cell.text.offset = quint32(block.arena.size());
                    cell.text.length = quint32(length);
                    AppendGrowing(block.arena,
                                  static_cast<const char*>(sqlite3_column_blob(stmt, c)), length);
                    break;
                }
                [[fallthrough]];
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const int length = sqlite3_column_bytes(stmt, c);
                cell.kind = Kind::Text;
                cell.text.offset = quint32(block.arena.size());
                cell.text.length = quint32(length);
                AppendGrowing(block.arena, text, length);
            }
            }
            block.cells.push_back(cell);
        }
        ++block.rows;
    }
}

void Recordset::ReadBlock(int index) const
{
    const qlonglong first = qlonglong(index) * kBlockRows;
    const qlonglong end = qMin(first + kBlockRows, qlonglong(m_rows));
    // Past the middle the keys are counted off from the last, which the
    // database reaches as fast as the first.
    const bool fromEnd = first > m_rows / 2;
    if (m_allKeys.empty() && ++m_countedOff > kCountedOffBlocks)
        m_allKeys = ReadKeys(m_keysSql, m_params);
    std::vector<qint64> keys;
    if (!m_allKeys.empty()) {
        const auto at = [&](qlonglong row) {
            return m_allKeys.begin() + ptrdiff_t(qMin(row, qlonglong(m_allKeys.size())));
        };
        keys.assign(at(first), at(end));
    } else if (const auto place = NearestPlace(first, end); place != m_places.end()) {
        keys = SeekKeys(place->first, place->second, first, end);
    } else {
        keys = ReadKeys((fromEnd ? Reversed(m_keysSql) : m_keysSql) +
                            QStringLiteral(" LIMIT ? OFFSET ?"),
                        m_params + QVariantList{end - first, fromEnd ? m_rows - end : first});
        if (fromEnd)
            std::reverse(keys.begin(), keys.end());
    }
    Block block;
    block.rows = int(keys.size());
    if (!keys.empty()) {
        QStringList marks;
        QVariantList params = m_params;
        std::unordered_map<qint64, size_t> places;
        for (size_t at = 0; at < keys.size(); ++at) {
            marks << QStringLiteral("?");
            params << keys[at];
            places.emplace(keys[at], at);
        }
        Statement statement(*m_connection, m_rowsSql + marks.join(u',') + u')', params);
        Block read;
        ReadRows(statement, read);
        // Each row in its key's place; a row deleted since stays Null.
        const size_t width = m_columns.size();
        Cell null{};
        null.kind = Kind::Null;
        block.cells.assign(keys.size() * width, null);
        for (size_t row = 0; row < size_t(read.rows); ++row) {
            const auto cells = read.cells.begin() + ptrdiff_t(row * width);
            const Cell& key = cells[m_pageKey];
            const auto place = places.find(key.kind == Kind::Integer ? key.integer : 0);
            if (place != places.end())
                std::copy(cells, cells + ptrdiff_t(width),
                          block.cells.begin() + ptrdiff_t(place->second * width));
        }
        block.arena = std::move(read.arena);
    }
    m_blocks[index] = std::move(block);
    if (m_allKeys.empty())
        if (std::optional<QVariantList> values = SortValuesAt(int(first)))
            m_places[int(first)] = *std::move(values);
    while (m_blocks.size() > kKeptBlocks) {
        auto oldest = m_blocks.end();
        for (auto b = m_blocks.begin(); b != m_blocks.end(); ++b)
            if (b->first != index &&
                (oldest == m_blocks.end() || b->second.used < oldest->second.used))
                oldest = b;
        m_blocks.erase(oldest);
    }
}

std::vector<qint64> Recordset::ReadKeys(const QString& sql, const QVariantList& params) const
{
    std::vector<qint64> keys;
    Statement statement(*m_connection, sql, params);
    while (statement.Step())
        keys.push_back(sqlite3_column_int64(statement.handle(), 0));
    return keys;
}

// A kept row's values of the order, as the file holds them; none for a row
// not kept or deleted since its block was read.
std::optional<QVariantList> Recordset::SortValuesAt(int row) const
{
    if (m_sortTerms.empty() || m_orderedSql.isEmpty())
        return std::nullopt;
    const auto found = m_blocks.find(row / kBlockRows);
    const int at = row % kBlockRows;
    if (found == m_blocks.end() || at >= found->second.rows)
        return std::nullopt;
    const Block& block = found->second;
    const auto cells = block.cells.begin() + ptrdiff_t(size_t(at) * m_columns.size());
    if (cells[m_pageKey].kind == Kind::Null)
        return std::nullopt;
    QVariantList values;
    for (const SortTerm& term : m_sortTerms) {
        const Cell& cell = cells[term.field];
        switch (cell.kind) {
        case Kind::Null:
            values << QVariant();
            break;
        case Kind::Integer:
            values << QVariant(qlonglong(cell.integer));
            break;
        case Kind::Real:
            values << QVariant(cell.real);
            break;
        default:
            values << QVariant(QString::fromUtf8(block.arena.constData() + cell.text.offset,
                                                 qsizetype(cell.text.length)));
        }
    }
    return values;
}

// Rows ordering before the given values of the order, term by term from
// one on; a Null sorts first, as SQLite has it. Each part is true or false,
// never Null, so that NOT gives the rest. Its values go to params.
QString Recordset::Before(const QVariantList& values, QVariantList& params, size_t fromTerm) const
{
    QString sql;
    for (size_t i = fromTerm; i < m_sortTerms.size(); ++i) {
        const QString& column = m_sortTerms[i].column;
        const QVariant& value = values[qsizetype(i)];
        const bool null = !value.isValid() || value.isNull();
        if (m_sortTerms[i].descending)
            sql += null ? column + QStringLiteral(" IS NOT NULL")
                        : u'(' + column + QStringLiteral(" > ? AND ") + column +
                              QStringLiteral(" IS NOT NULL)");
        else
            sql += null ? QStringLiteral("0")
                        : u'(' + column + QStringLiteral(" < ? OR ") + column +
                              QStringLiteral(" IS NULL)");
        if (!null)
            params << value;
        if (i + 1 < m_sortTerms.size()) {
            sql += QStringLiteral(" OR (") + column + QStringLiteral(" IS ? AND (");
            params << value;
        }
    }
    for (size_t i = fromTerm + 1; i < m_sortTerms.size(); ++i)
        sql += QStringLiteral("))");
    return u'(' + sql + u')';
}

// The known place from which a block's keys are fewest rows away, when it
// is nearer than either end and the rows can be sought by their values: a
// Null first term would sort outside the range that finds them.
std::map<int, QVariantList>::const_iterator Recordset::NearestPlace(qlonglong first,
                                                                    qlonglong end) const
{
    auto nearest = m_places.cend();
    qlonglong fewest = qMin(first, m_rows - end);
    for (auto place = m_places.cbegin(); place != m_places.cend(); ++place) {
        const qlonglong away =
            first >= place->first ? first - place->first : qMax(0LL, place->first - end);
        const QVariant& leading = place->second.front();
        if (away < fewest && leading.isValid() && !leading.isNull()) {
            nearest = place;
            fewest = away;
        }
    }
    if (nearest != m_places.cend() && m_firstTermNulls < 0) {
        Statement nulls(*m_connection,
                        m_seekSql + m_sortTerms.front().column + QStringLiteral(" IS NULL LIMIT 1"),
                        m_params);
        m_firstTermNulls = nulls.Step() ? 1 : 0;
    }
    return m_firstTermNulls == 0 ? nearest : m_places.cend();
}

// The keys of rows first to end, from the place at a position with the
// given values: those before it read backwards from it, those after it on.
std::vector<qint64> Recordset::SeekKeys(qlonglong at, const QVariantList& values, qlonglong first,
                                        qlonglong end) const
{
    const SortTerm& leading = m_sortTerms.front();
    const auto sought = [&](bool before, QVariantList& params) {
        // A range of the first term lets SQLite start in its index.
        params = m_params;
        params << values.front();
        return m_seekSql + leading.column +
               (before != leading.descending ? QStringLiteral(" <= ? AND ")
                                             : QStringLiteral(" >= ? AND ")) +
               (before ? QString() : QStringLiteral("NOT ")) + Before(values, params) + m_order;
    };
    const QString limit = QStringLiteral(" LIMIT ? OFFSET ?");
    std::vector<qint64> keys;
    QVariantList params;
    if (first < at) {
        const qlonglong stop = qMin(end, at);
        const QString sql = Reversed(sought(true, params)) + limit;
        keys = ReadKeys(sql, params << stop - first << at - stop);
        std::reverse(keys.begin(), keys.end());
    }
    if (end > at) {
        const qlonglong start = qMax(first, at);
        const QString sql = sought(false, params) + limit;
        const std::vector<qint64> after = ReadKeys(sql, params << end - start << start - at);
        keys.insert(keys.end(), after.begin(), after.end());
    }
    return keys;
}

// The block holding a row, read when it is not kept, and the row's place in it.
std::pair<Recordset::Block*, int> Recordset::BlockOf(int row) const
{
    const int index = m_orderedSql.isEmpty() ? 0 : row / kBlockRows;
    auto found = m_blocks.find(index);
    if (found == m_blocks.end()) {
        ReadBlock(index);
        found = m_blocks.find(index);
    }
    found->second.used = ++m_reads;
    return {&found->second, row - index * kBlockRows};
}

// Writes go to a list held whole, read in the order its blocks were, and
// only to a list of one table.
void Recordset::HoldForWriting()
{
    if (!Updatable())
        throw EngineError(QStringLiteral("Database or object is read-only."));
    if (m_orderedSql.isEmpty())
        return;
    Statement statement(*m_connection, m_orderedSql, m_params);
    Block whole;
    ReadRows(statement, whole);
    m_blocks.clear();
    m_allKeys.clear();
    m_places.clear();
    m_orderedSql.clear();
    Whole() = std::move(whole);
    m_rows = Whole().rows;
    m_position = qBound(-1, m_position, m_rows);
}

// ---- sealed columns --------------------------------------------------------

// A sealed cell, opened in place when it is first read. One that does not
// open (sealed for another entry or account, altered, or nobody signed in)
// reads as a notice, never as garbage.
void Recordset::OpenCell(Block& block, int row, int column) const
{
    const size_t width = m_columns.size();
    Cell& cell = block.cells[size_t(row) * width + size_t(column)];
    SealedColumnReader& opener = *m_openers[size_t(column)];
    std::optional<QByteArray> opened;
    if (!opener.IsRowBound() || m_entryIdColumn >= 0) {
        qint64 entry = 0;
        if (opener.IsRowBound()) {
            const Cell& id = block.cells[size_t(row) * width + size_t(m_entryIdColumn)];
            entry = id.kind == Kind::Integer ? id.integer : 0;
        }
        const QByteArrayView sealed(block.arena.constData() + cell.text.offset,
                                    qsizetype(cell.text.length));
        opened = opener.Open(entry, sealed);
    }
    const QByteArray text = opened ? *std::move(opened) : Sealing().UnopenedText().toUtf8();
    cell.kind = Kind::Text;
    cell.text.offset = quint32(block.arena.size());
    cell.text.length = quint32(text.size());
    AppendGrowing(block.arena, text.constData(), text.size());
}

// A value to write: sealed when its column is.
QVariant Recordset::Sealed(int column, const QVariant& value) const
{
    if (!m_sealed[size_t(column)] || !value.isValid() || value.isNull())
        return value;
    const qint64 row =
        Sealing().IsRowBound(m_table) ? m_buffer[size_t(m_keyColumn)].toLongLong() : 0;
    return Sealing().Seal(m_table, m_columns[column], row, value.toString());
}

// The database ordered sealed values by their sealed bytes; the rows are put
// in the statement's order again by their opened values.
void Recordset::SortOpened()
{
    if (std::find(m_sealed.begin(), m_sealed.end(), true) == m_sealed.end())
        return;
    struct Term {
        int column;
        bool descending;
    };
    std::vector<Term> terms;
    bool anySealed = false;
    for (const OrderTerm& term : OrderTerms(TrailingOrderBy(m_sql))) {
        const int column = FieldIndex(term.column);
        if (column < 0)
            return; // an expression: the database's order stands
        anySealed |= m_sealed[size_t(column)];
        terms.push_back({column, term.descending});
    }
    if (!anySealed)
        return;
    const size_t width = m_columns.size();
    std::vector<int> order(static_cast<size_t>(m_rows));
    std::iota(order.begin(), order.end(), 0);
    const auto compare = [&](const QVariant& a, const QVariant& b) {
        if (!a.isValid() || !b.isValid())
            return int(a.isValid()) - int(b.isValid()); // Null first, as SQL sorts
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return JetCompareText(a.toString(), b.toString());
        const QPartialOrdering order = QVariant::compare(a, b);
        return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const Term& term : terms) {
            const int c = compare(Value(a, term.column), Value(b, term.column));
            if (c != 0)
                return term.descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<Cell>& cells = Whole().cells;
    std::vector<Cell> sorted;
    sorted.reserve(cells.size());
    for (const int row : order)
        sorted.insert(sorted.end(), cells.begin() + ptrdiff_t(size_t(row) * width),
                      cells.begin() + ptrdiff_t(size_t(row + 1) * width));
    cells.swap(sorted);
}

// ---- reading ---------------------------------------------------------------

QVariant Recordset::CellValue(const Block& block, const Cell& cell, int column) const
{
    const Kind kind = m_kinds[size_t(column)];
    switch (cell.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        if (kind == Kind::Boolean)
            return QVariant(cell.integer != 0);
        if (kind == Kind::Real)
            return QVariant(double(cell.integer));
        return QVariant(qlonglong(cell.integer));
    case Kind::Real:
        return QVariant(cell.real);
    default: {
        const QString text = QString::fromUtf8(block.arena.constData() + cell.text.offset,
                                               qsizetype(cell.text.length));
        if (kind == Kind::Date)
            return QVariant(QDate::fromString(text.left(10), Qt::ISODate));
        return QVariant(text);
    }
    }
}

QVariant Recordset::Value(int row, int column) const
{
    RequireOpen();
    if (row < 0 || row >= m_rows || column < 0 || column >= FieldCount())
        return {};
    const auto [block, at] = BlockOf(row);
    if (at >= block->rows)
        return {}; // the file holds fewer rows now than were counted
    const Cell& cell = block->cells[size_t(at) * m_columns.size() + size_t(column)];
    if (cell.kind == Kind::Sealed)
        OpenCell(*block, at, column);
    return CellValue(*block, cell, column);
}

QVariant Recordset::FieldValue(int column) const
{
    if (m_editMode != EditMode::None)
        return m_buffer[size_t(column)];
    RequireCurrent();
    return Value(m_position, column);
}

int Recordset::FieldIndex(const QString& name) const
{
    for (int c = 0; c < FieldCount(); ++c)
        if (JetCompareText(m_columns[c], name) == 0)
            return c;
    return -1;
}

Field Recordset::Fields(const QString& name)
{
    RequireOpen();
    const int column = FieldIndex(name);
    if (column < 0)
        throw EngineError(QStringLiteral("Item not found in this collection."));
    return Field(this, column);
}

void Recordset::RequireOpen() const
{
    if (!m_open)
        throw EngineError(QStringLiteral("Object invalid or no longer set."));
}

void Recordset::RequireCurrent() const
{
    RequireOpen();
    if (m_currentDeleted)
        throw EngineError(QStringLiteral("Record is deleted."));
    if (m_position < 0 || m_position >= m_rows)
        throw EngineError(QStringLiteral("No current record."));
}

// ---- moving ----------------------------------------------------------------

int Recordset::RecordCount() const
{
    RequireOpen();
    return m_rows;
}

bool Recordset::Bof() const { return m_rows == 0 || m_position < 0; }

bool Recordset::Eof() const { return m_rows == 0 || m_position >= m_rows; }

int Recordset::AbsolutePosition() const
{
    return (m_position >= 0 && m_position < m_rows && !m_currentDeleted) ? m_position : -1;
}

void Recordset::SetPosition(int position)
{
    m_currentDeleted = false;
    m_position = qBound(-1, position, m_rows);
    emit CurrentChanged();
}

void Recordset::setAbsolutePosition(int position)
{
    RequireOpen();
    if (position < 0 || position >= m_rows)
        throw EngineError(QStringLiteral("Invalid argument."));
    SetPosition(position);
}

void Recordset::MoveFirst()
{
    RequireOpen();
    if (m_rows > 0)
        SetPosition(0);
}

void Recordset::MoveLast()
{
    RequireOpen();
    if (m_rows > 0)
        SetPosition(m_rows - 1);
}

void Recordset::MoveNext()
{
    RequireOpen();
    // After a Delete the row that followed already stands at the position.
    SetPosition(m_currentDeleted ? m_position : m_position + 1);
}

void Recordset::MovePrevious()
{
    RequireOpen();
    SetPosition(m_position - 1);
}

void Recordset::FindFirst(const QString& condition, const QVariant& value)
{
    Find(condition, value, 0);
}

void Recordset::FindNext(const QString& condition, const QVariant& value)
{
    Find(condition, value, m_currentDeleted ? m_position : m_position + 1);
}

void Recordset::Find(const QString& condition, const QVariant& value, int fromRow)
{
    RequireOpen();
    static const QRegularExpression form(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(.*?)\\s*$"));
    const auto match = form.match(condition);
    const int column = match.hasMatch() ? FieldIndex(match.captured(1)) : -1;
    if (column < 0)
        throw EngineError(
            QStringLiteral("Syntax error in FindFirst condition '%1'.").arg(condition));
    QVariant target = value;
    const QString literal = match.captured(2);
    if (literal != u'?') {
        if (literal.startsWith(u'\'') && literal.endsWith(u'\'') && literal.size() >= 2)
            target = literal.mid(1, literal.size() - 2);
        else {
            bool number = false;
            const double d = literal.toDouble(&number);
            if (!number)
                throw EngineError(
                    QStringLiteral("Syntax error in FindFirst condition '%1'.").arg(condition));
            target = d;
        }
    }
    bool targetNumeric = false;
    const double targetNumber = target.toDouble(&targetNumeric);
    for (int row = qMax(0, fromRow); row < m_rows; ++row) {
        const QVariant cell = Value(row, column);
        if (!cell.isValid() || !target.isValid())
            continue;
        bool cellNumeric = false;
        const double cellNumber = cell.toDouble(&cellNumeric);
        const bool equal = (targetNumeric && cellNumeric && cell.typeId() != QMetaType::QString)
                               ? cellNumber == targetNumber
                               : JetCompareText(cell.toString(), target.toString()) == 0;
        if (equal) {
            m_noMatch = false;
            SetPosition(row);
            return;
        }
    }
    m_noMatch = true;
}

// ---- writing ---------------------------------------------------------------

void Recordset::Edit()
{
    RequireCurrent();
    HoldForWriting();
    m_buffer.assign(m_columns.size(), QVariant());
    for (int c = 0; c < FieldCount(); ++c)
        m_buffer[size_t(c)] = Value(m_position, c);
    m_assigned.assign(m_columns.size(), false);
    m_editMode = EditMode::Edit;
}

void Recordset::AddNew()
{
    RequireOpen();
    HoldForWriting();
    m_buffer.assign(m_columns.size(), QVariant());
    m_assigned.assign(m_columns.size(), false);
    m_buffer[size_t(m_keyColumn)] = QVariant(qlonglong(ReserveKey()));
    m_editMode = EditMode::AddNew;
}

void Recordset::SetFieldValue(int column, const QVariant& value)
{
    RequireOpen();
    if (m_editMode == EditMode::None)
        throw EngineError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (column == m_keyColumn)
        throw EngineError(QStringLiteral("Field '%1' cannot be updated.").arg(m_columns[column]));
    m_buffer[size_t(column)] = value;
    m_assigned[size_t(column)] = true;
}

// A counter is handed out when a row is begun, as the journal always did, so
// the key is known before the row is written. Two running copies of the
// program each get their own number.
qint64 Recordset::ReserveKey()
{
    WriteTransaction transaction(*m_connection);
    const QString key = QuotedIdentifier(m_columns[m_keyColumn]);
    qint64 next = 1;
    {
        Statement read(
            *m_connection,
            QStringLiteral("SELECT MAX(IFNULL((SELECT seq FROM sqlite_sequence WHERE name "
                           "= ?1), 0), IFNULL((SELECT MAX(%1) FROM %2), 0)) + 1")
                .arg(key, QuotedIdentifier(m_table)),
            {m_table});
        if (read.Step())
            next = sqlite3_column_int64(read.handle(), 0);
    }
    m_connection->Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {m_table});
    m_connection->Execute(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?, ?)"),
                          {m_table, next});
    transaction.Commit();
    return next;
}

std::vector<QVariant> Recordset::ReadBackRow(qint64 key)
{
    QStringList columns;
    for (const QString& c : m_columns)
        columns << QuotedIdentifier(c);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(columns.join(u", "), QuotedIdentifier(m_table),
                                 QuotedIdentifier(m_columns[m_keyColumn]));
    auto fresh = Open(m_connection, sql, {key});
    std::vector<QVariant> values(m_columns.size());
    if (fresh->RecordCount() == 0)
        throw EngineError(QStringLiteral("Record is deleted."));
    for (int c = 0; c < FieldCount(); ++c)
        values[size_t(c)] = fresh->Value(0, c);
    return values;
}

Recordset::Cell Recordset::MakeCell(Block& block, const QVariant& value)
{
    Cell cell;
    if (!value.isValid() || value.isNull()) {
        cell.kind = Kind::Null;
    } else if (value.typeId() == QMetaType::Bool) {
        cell.kind = Kind::Integer;
        cell.integer = value.toBool() ? 1 : 0;
    } else if (value.typeId() == QMetaType::Double) {
        cell.kind = Kind::Real;
        cell.real = value.toDouble();
    } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        cell.kind = Kind::Integer;
        cell.integer = value.toLongLong();
    } else {
        const QByteArray utf8 = value.typeId() == QMetaType::QDate
                                    ? value.toDate().toString(Qt::ISODate).toUtf8()
                                    : value.toString().toUtf8();
        cell.kind = Kind::Text;
        cell.text.offset = quint32(block.arena.size());
        cell.text.length = quint32(utf8.size());
        block.arena.append(utf8);
    }
    return cell;
}

void Recordset::StoreRow(int row, const std::vector<QVariant>& values)
{
    const size_t width = m_columns.size();
    Block& whole = Whole();
    std::vector<Cell> cells;
    for (const QVariant& v : values)
        cells.push_back(MakeCell(whole, v));
    if (row == m_rows) {
        whole.cells.insert(whole.cells.end(), cells.begin(), cells.end());
        whole.rows = ++m_rows;
    } else {
        std::copy(cells.begin(), cells.end(), whole.cells.begin() + ptrdiff_t(size_t(row) * width));
    }
}

void Recordset::Update()
{
    RequireOpen();
    if (m_editMode == EditMode::None)
        throw EngineError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const qint64 key = m_buffer[size_t(m_keyColumn)].toLongLong();
    QStringList names;
    QVariantList values;
    for (int c = 0; c < FieldCount(); ++c)
        if (m_assigned[size_t(c)]) {
            names << QuotedIdentifier(m_columns[c]);
            values << Sealed(c, m_buffer[size_t(c)]);
        }
    // A row and its seal are written together.
    WriteTransaction writing(*m_connection);
    if (m_editMode == EditMode::AddNew) {
        names.prepend(QuotedIdentifier(m_columns[m_keyColumn]));
        values.prepend(key);
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        m_connection->Execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QuotedIdentifier(m_table), names.join(u", "), marks.join(u", ")),
            values);
        Sealing().KeepRowSeal(*m_connection, m_table, key);
        writing.Commit();
        const int before = m_rows;
        const bool wasAfterLast = m_position >= before;
        StoreRow(m_rows, ReadBackRow(key));
        if (wasAfterLast)
            m_position = m_rows;
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        values << key;
        m_connection->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                  .arg(QuotedIdentifier(m_table), sets.join(u", "),
                                       QuotedIdentifier(m_columns[m_keyColumn])),
                              values);
        if (sqlite3_changes(m_connection->handle()) == 0)
            throw EngineError(QStringLiteral("Record is deleted."));
        Sealing().KeepRowSeal(*m_connection, m_table, key);
        writing.Commit();
        StoreRow(m_position, ReadBackRow(key));
    }
    m_editMode = EditMode::None;
    emit RowsChanged();
}

void Recordset::CancelUpdate()
{
    RequireOpen();
    m_editMode = EditMode::None;
}

void Recordset::Delete()
{
    RequireCurrent();
    HoldForWriting();
    m_editMode = EditMode::None;
    const qint64 key = Value(m_position, m_keyColumn).toLongLong();
    WriteTransaction writing(*m_connection);
    m_connection->Execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(QuotedIdentifier(m_table), QuotedIdentifier(m_columns[m_keyColumn])),
        {key});
    Sealing().KeepRowSeal(*m_connection, m_table, key);
    writing.Commit();
    const size_t width = m_columns.size();
    Block& whole = Whole();
    const auto first = whole.cells.begin() + ptrdiff_t(size_t(m_position) * width);
    whole.cells.erase(first, first + ptrdiff_t(width));
    whole.rows = --m_rows;
    m_currentDeleted = true;
    emit RowsChanged();
}

void Recordset::Requery()
{
    RequireOpen();
    Load();
    emit RowsChanged();
    emit CurrentChanged();
}

void Recordset::Close()
{
    m_open = false;
    m_blocks.clear();
    m_allKeys.clear();
    m_places.clear();
    m_orderedSql.clear();
    m_rows = 0;
    m_position = -1;
    m_editMode = EditMode::None;
}
