// A long list of the record set, counted and read in blocks as its rows are
// asked for: the plan of its statements, the count (in parts around a kept
// row), the places known in it, the keys sought from them or counted off
// from an end, and the blocks kept.
#include "engine/recordset.h"

#include "engine/engine_error.h"
#include "engine/recordset_internal.h"
#include "engine/sqlite_db.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>
#include <unordered_map>

namespace {

// Blocks kept: a move by a page stays in them.
constexpr size_t kKeptBlocks = 64;
// Blocks found by counting off keys before all keys are read at once: a
// list read through (a report, the export) then costs one pass.
constexpr int kCountedOffBlocks = 4;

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

QRegularExpressionMatch TrailingOrderBy(const QString& sql)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\s+([^()]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return orderBy.match(sql);
}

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
