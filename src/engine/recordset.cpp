// The record set: its opening and reading, its fields, sealed cells, moves
// and Find. A long list's blocks are in recordset_long_list.cpp, the writes
// in recordset_writing.cpp.
#include "engine/recordset.h"

#include "engine/column_sealing.h"
#include "engine/engine_error.h"
#include "engine/jet_sql.h"
#include "engine/jet_text.h"
#include "engine/recordset_internal.h"
#include "engine/sqlite_db.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <sqlite3.h>
#include <sys/mman.h>

namespace {

// A large record set fills tens of megabytes at once, and on 4 KiB pages the
// first touch of every page is a fault; a huge page takes one per 2 MiB.
void AdviseHugePages(const void* begin, size_t bytes)
{
    // Only whole 2 MiB pages inside the block can be advised, so the start is rounded up and the
    // end down. A block of 6 MiB starting at 3 MiB is advised from 4 to 8 MiB; one too small to
    // hold an aligned page is left alone.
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
    // With 90 of 100 bytes used, adding 20 needs 110 and reserves 200, so repeated appends copy
    // little. The old block is freed after the swap, hence data must not point into the arena
    // itself.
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

// Makes sure extra more items fit without the vector growing by itself. References and iterators
// into items are void after a move.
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
    // Loading comes before the pointer is handed out, so an error thrown while reading leaves the
    // caller without a half-filled record set.
    rs->Load();
    return rs;
}

// Learns from the prepared statement what each column is: its name, declared kind, origin in the
// database and whether it is sealed. The vectors filled here run parallel, one element per column,
// and the rest of the class indexes them by column number.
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
        // SQLite gives no declared type for an expression, which leaves decl empty.
        const QByteArray decl = QByteArray(sqlite3_column_decltype(stmt, c)).toUpper();
        Kind kind = Kind::Text;
        // LONGTEXT also begins with LONG, so it has to be excluded to remain text.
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
        // An expression has no table, and a join changes table between columns; either one means
        // the rows do not belong to a single table.
        if (columnTable.isEmpty() || (!table.isEmpty() && columnTable != table))
            oneTable = false;
        table = columnTable;
        // The origin is the name in the table itself, whatever alias the statement gives. Sealing
        // is asked by origin, so an alias cannot make a sealed column look plain.
        const char* origin = sqlite3_column_origin_name(stmt, c);
        origins << (origin ? QString::fromUtf8(origin) : QString());
        m_originTables << columnTable;
        m_sealed.push_back(Sealing().IsSealedColumn(columnTable, origins.back()));
        // Remembers the first EntryID column of a row-bound table, from which OpenCell learns the
        // entry a sealed value belongs to.
        if (m_entryIdColumn < 0 && Sealing().IsRowBound(columnTable) &&
            origins.back().compare(u"EntryID", Qt::CaseInsensitive) == 0)
            m_entryIdColumn = c;
    }
    m_originColumns = origins;
    m_table.clear();
    m_keyColumn = -1;
    // m_table stays empty and m_keyColumn stays -1 here, as they do when the key is not among the
    // columns read.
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
        // From here on Fields and Find look columns up by these names, so an alias in the
        // statement no longer finds its column.
        m_columns = origins;
    }
}

// Runs for the first opening and for every Requery. It describes the columns before reading any
// row, because reading needs the sealed flags, and it ends on the first row with any unfinished
// edit dropped.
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
    // Taken before the old blocks and places are cleared, while m_position and m_rows still
    // describe the previous read. The division rounds down to the first row of a block: were a
    // block 100 rows, position 250 would give row 200.
    if (m_position >= 0 && m_position < m_rows)
        kept = SortValuesAt(m_position / kBlockRows * kBlockRows);
    m_blocks.clear();
    m_allKeys.clear();
    m_places.clear();
    m_countedOff = 0;
    // Without a plan for blocks, all rows go into one block, and only there can SortOpened
    // rearrange them. With a plan, the rows are counted and just the first block is read now.
    if (!PlanBlocks(sql)) {
        ReadRows(statement, Whole());
        // Must be set before SortOpened, which reads through Value, and Value returns nothing for
        // rows at or beyond m_rows.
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

// Appends the statement's remaining rows to the block. Cells lie row after row, so row r, column c
// is cell r * columns + c; text and sealed bytes go into the block's arena and the cell records
// where.
void Recordset::ReadRows(Statement& statement, Block& block) const
{
    sqlite3_stmt* stmt = statement.handle();
    const int columns = int(m_columns.size());
    while (statement.Step()) {
        // Room for the whole row is made first, so the push_back below never has to grow the
        // vector in its own way.
        MakeRoom(block.cells, size_t(columns));
        for (int c = 0; c < columns; ++c) {
            Cell cell;
            // The kind comes from the value, not from the column's declaration, as SQLite may
            // store any type in any column. CellValue brings the two together on reading.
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
                // A BLOB in a column that is not sealed falls through and is read as text. Plain
                // TEXT in a sealed column takes the default case as well and never needs opening.
                if (m_sealed[size_t(c)]) {
                    const int length = sqlite3_column_bytes(stmt, c);
                    cell.kind = Kind::Sealed;
                    // An offset, not a pointer, because the arena moves when it grows.
                    cell.text.offset = quint32(block.arena.size());
                    cell.text.length = quint32(length);
                    AppendGrowing(block.arena,
                                  static_cast<const char*>(sqlite3_column_blob(stmt, c)), length);
                    break;
                }
                [[fallthrough]];
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // Asked after sqlite3_column_text, which may convert the value; the length must be
                // that of the converted text.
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
    // A row-bound value cannot be opened without its EntryID. If the statement did not select that
    // column, the reader is not asked and the cell gets the notice.
    if (!opener.IsRowBound() || m_entryIdColumn >= 0) {
        qint64 entry = 0;
        if (opener.IsRowBound()) {
            const Cell& id = block.cells[size_t(row) * width + size_t(m_entryIdColumn)];
            entry = id.kind == Kind::Integer ? id.integer : 0;
        }
        // This view points into the arena, so it must be done with before AppendGrowing below,
        // which may move the block. The opened text is a separate QByteArray for that reason.
        const QByteArrayView sealed(block.arena.constData() + cell.text.offset,
                                    qsizetype(cell.text.length));
        opened = opener.Open(entry, sealed);
    }
    const QByteArray text = opened ? *std::move(opened) : Sealing().UnopenedText().toUtf8();
    // The cell now counts as ordinary text, so later reads skip the opening. That holds for the
    // notice too: a value that failed is not tried again until the rows are read anew. The sealed
    // bytes stay in the arena, no longer referred to.
    cell.kind = Kind::Text;
    cell.text.offset = quint32(block.arena.size());
    cell.text.length = quint32(text.size());
    AppendGrowing(block.arena, text.constData(), text.size());
}

// The database ordered sealed values by their sealed bytes; the rows are put
// in the statement's order again by their opened values.
void Recordset::SortOpened()
{
    // Without a sealed column the database's order is already right.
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
    // Nothing to do when the statement has no order or orders by plain columns only.
    if (!anySealed)
        return;
    const size_t width = m_columns.size();
    // Row numbers are sorted rather than cells, because Value finds a row by its number and the
    // cells must stay put while rows are being compared.
    std::vector<int> order(static_cast<size_t>(m_rows));
    std::iota(order.begin(), order.end(), 0);
    const auto compare = [&](const QVariant& a, const QVariant& b) {
        // A Null against a value gives 0 - 1 = -1 and sorts first; two Nulls give 0 and leave the
        // decision to the next term.
        if (!a.isValid() || !b.isValid())
            return int(a.isValid()) - int(b.isValid()); // Null first, as SQL sorts
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return JetCompareText(a.toString(), b.toString());
        const QPartialOrdering order = QVariant::compare(a, b);
        return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
    };
    // The first term that differs decides, and a descending one reverses its result, which puts
    // Nulls last. Being stable, the sort leaves rows equal in every term as the database gave
    // them. Sealed cells are opened on their first comparison and read as text in the later ones.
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
    // Each row moves as a run of width cells: with three columns, row 2 is cells 6 to 8. The arena
    // stays as it is, since offsets remain true wherever a cell lies.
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
        // Any number but 0 is true, so 1 and -1 read alike.
        if (kind == Kind::Boolean)
            return QVariant(cell.integer != 0);
        // SQLite may hand back a whole number from a real column; callers still get a double.
        if (kind == Kind::Real)
            return QVariant(double(cell.integer));
        return QVariant(qlonglong(cell.integer));
    case Kind::Real:
        return QVariant(cell.real);
    default: {
        const QString text = QString::fromUtf8(block.arena.constData() + cell.text.offset,
                                               qsizetype(cell.text.length));
        // The first ten characters are the date, so "2001-03-09 00:00:00" reads as 9 March 2001.
        // Text of another form gives an invalid QDate inside a QVariant that itself counts as
        // valid.
        if (kind == Kind::Date)
            return QVariant(QDate::fromString(text.left(10), Qt::ISODate));
        return QVariant(text);
    }
    }
}

// Row and column outside the set give an invalid QVariant, the same as a Null; only a closed
// record set throws.
QVariant Recordset::Value(int row, int column) const
{
    RequireOpen();
    if (row < 0 || row >= m_rows || column < 0 || column >= FieldCount())
        return {};
    const auto [block, at] = BlockOf(row);
    if (at >= block->rows)
        return {}; // the file holds fewer rows now than were counted
    // This reference survives OpenCell, which rewrites the cell in place and grows the arena but
    // never the cells.
    const Cell& cell = block->cells[size_t(at) * m_columns.size() + size_t(column)];
    if (cell.kind == Kind::Sealed)
        OpenCell(*block, at, column);
    return CellValue(*block, cell, column);
}

QVariant Recordset::FieldValue(int column) const
{
    // While an edit is under way the pending values are read, and no current record is asked for.
    if (m_editMode != EditMode::None)
        return m_buffer[size_t(column)];
    RequireCurrent();
    return Value(m_position, column);
}

int Recordset::FieldIndex(const QString& name) const
{
    // Letter case is ignored, and when two columns share a name, the first one wins.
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
    // The Field keeps only its owner and a column number and reads through them at each use, so it
    // must not outlive this record set.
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
    // Tested before the position, because after a Delete the following row may stand there and
    // would pass as the current one.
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

// An empty set is at its beginning and its end at once, so Bof and Eof are both true.
bool Recordset::Bof() const { return m_rows == 0 || m_position < 0; }

bool Recordset::Eof() const { return m_rows == 0 || m_position >= m_rows; }

int Recordset::AbsolutePosition() const
{
    return (m_position >= 0 && m_position < m_rows && !m_currentDeleted) ? m_position : -1;
}

// The position may run from -1, before the first row, to m_rows, after the last: with 5 rows, from
// -1 to 5. Any move ends the deleted state, and CurrentChanged is sent even if the position stays
// the same.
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
    // In an empty set nothing moves and no signal is sent.
    if (m_rows > 0)
        SetPosition(0);
}

void Recordset::MoveLast()
{
    RequireOpen();
    if (m_rows > 0)
        SetPosition(m_rows - 1);
}

// From the last row this goes to m_rows, where Eof turns true; further calls are held there.
void Recordset::MoveNext()
{
    RequireOpen();
    // After a Delete the row that followed already stands at the position.
    SetPosition(m_currentDeleted ? m_position : m_position + 1);
}

void Recordset::MovePrevious()
{
    RequireOpen();
    // Needs no case for a deleted row: the row before it is at m_position - 1 either way.
    SetPosition(m_position - 1);
}

void Recordset::FindFirst(const QString& condition, const QVariant& value)
{
    Find(condition, value, 0);
}

void Recordset::FindNext(const QString& condition, const QVariant& value)
{
    // After a Delete the search includes the present position, because an unvisited row has moved
    // into it.
    Find(condition, value, m_currentDeleted ? m_position : m_position + 1);
}

void Recordset::Find(const QString& condition, const QVariant& value, int fromRow)
{
    RequireOpen();
    // Accepts one column, an equals sign and one literal. Anything further, such as an And, ends
    // up in the literal and is normally refused as not being a number.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(.*?)\\s*$"));
    const auto match = form.match(condition);
    const int column = match.hasMatch() ? FieldIndex(match.captured(1)) : -1;
    if (column < 0)
        throw EngineError(
            QStringLiteral("Syntax error in FindFirst condition '%1'.").arg(condition));
    QVariant target = value;
    const QString literal = match.captured(2);
    // A ? takes the value passed in. Otherwise quotes make the literal text, with only the outer
    // pair removed, and the rest must be a number: "EntryID = 12" searches for 12.0.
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
        // As in SQL, Null equals nothing, not even a Null that is searched for.
        if (!cell.isValid() || !target.isValid())
            continue;
        bool cellNumeric = false;
        const double cellNumber = cell.toDouble(&cellNumeric);
        // Numbers are compared only if the cell itself is not text: a whole-number cell 12 equals
        // the value "12", but a text cell "012" does not equal 12. Everything else, dates
        // included, is compared as text without regard to letter case.
        const bool equal = (targetNumeric && cellNumeric && cell.typeId() != QMetaType::QString)
                               ? cellNumber == targetNumber
                               : JetCompareText(cell.toString(), target.toString()) == 0;
        if (equal) {
            m_noMatch = false;
            SetPosition(row);
            return;
        }
    }
    // A miss leaves the position where it was and sends no signal; m_noMatch is the only trace.
    m_noMatch = true;
}

void Recordset::Requery()
{
    RequireOpen();
    // The signals follow the load, so listeners already see the new rows. If loading throws,
    // neither is sent.
    Load();
    emit RowsChanged();
    emit CurrentChanged();
}

void Recordset::Close()
{
    // From now on whatever calls RequireOpen throws. Bof, Eof and AbsolutePosition do not call it
    // and answer as for an empty set, which is why the row count and position are reset as well.
    m_open = false;
    m_blocks.clear();
    m_allKeys.clear();
    m_places.clear();
    m_orderedSql.clear();
    m_rows = 0;
    m_position = -1;
    m_editMode = EditMode::None;
}
