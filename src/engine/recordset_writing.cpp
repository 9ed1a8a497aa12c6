// The record set's writes: Edit, AddNew, Update, CancelUpdate and Delete,
// each its own transaction, on a list of one table held whole.
#include "engine/recordset.h"

#include "engine/column_sealing.h"
#include "engine/engine_error.h"
#include "engine/sqlite_db.h"

#include <QDate>
#include <sqlite3.h>

// Writes go to a list held whole, read in the order its blocks were, and
// only to a list of one table.
void Recordset::HoldForWriting()
{
    // This check comes first, so a list that cannot be written is refused before any of its blocks
    // are thrown away.
    if (!Updatable())
        throw EngineError(QStringLiteral("Database or object is read-only."));
    // An empty m_orderedSql marks a list already held whole: the first write clears it below, so
    // later writes return here without reading the table again.
    if (m_orderedSql.isEmpty())
        return;
    // The rows go into a local block first. If the read throws, the old blocks and the position
    // are still as they were.
    Statement statement(*m_connection, m_orderedSql, m_params);
    Block whole;
    ReadRows(statement, whole);
    m_blocks.clear();
    m_allKeys.clear();
    m_places.clear();
    m_orderedSql.clear();
    Whole() = std::move(whole);
    m_rows = Whole().rows;
    // The fresh read may return fewer rows than were counted before, so the position is held
    // between -1 and m_rows. Position 10 with 8 rows now there becomes 8, after the last.
    m_position = qBound(-1, m_position, m_rows);
}

// A value to write: sealed when its column is.
QVariant Recordset::Sealed(int column, const QVariant& value) const
{
    // Null is written as Null even into a sealed column, so an empty field needs no unsealing to
    // be recognised.
    if (!m_sealed[size_t(column)] || !value.isValid() || value.isNull())
        return value;
    // For a row-bound table the key goes into the seal, so m_buffer must already hold it. Edit
    // copies it in and AddNew reserves it, both before a field can be set.
    const qint64 row =
        Sealing().IsRowBound(m_table) ? m_buffer[size_t(m_keyColumn)].toLongLong() : 0;
    return Sealing().Seal(m_table, m_columns[column], row, value.toString());
}

// Fills the buffer with the current row's values but marks no field as assigned, so Update later
// writes only what SetFieldValue touched and leaves the other columns to whatever another copy
// wrote meanwhile.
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

// The buffer starts all Null but for the key. ReserveKey raises the counter before any row exists,
// so a row begun and then cancelled leaves a gap in the numbers.
void Recordset::AddNew()
{
    RequireOpen();
    HoldForWriting();
    m_buffer.assign(m_columns.size(), QVariant());
    m_assigned.assign(m_columns.size(), false);
    m_buffer[size_t(m_keyColumn)] = QVariant(qlonglong(ReserveKey()));
    m_editMode = EditMode::AddNew;
}

// Changes only the buffer; the table is not touched until Update. The key column is refused
// because Update finds the row by it and a row-bound seal is made with it.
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
    // The write lock is taken before the counter is read. With a plain read first, two copies
    // could both see 15 and both hand out 16.
    WriteTransaction transaction(*m_connection);
    const QString key = QuotedIdentifier(m_columns[m_keyColumn]);
    qint64 next = 1;
    {
        // The larger of the stored counter and the highest key in the table, plus one: a counter
        // of 12 and a highest key of 15 give 16, and an empty table without a counter gives 1.
        // Each IFNULL is needed because MAX of two arguments is Null when either is. The inner
        // block finalises this read before the writes below.
        Statement read(
            *m_connection,
            QStringLiteral("SELECT MAX(IFNULL((SELECT seq FROM sqlite_sequence WHERE name "
                           "= ?1), 0), IFNULL((SELECT MAX(%1) FROM %2), 0)) + 1")
                .arg(key, QuotedIdentifier(m_table)),
            {m_table});
        if (read.Step())
            next = sqlite3_column_int64(read.handle(), 0);
    }
    // Deleting and inserting covers a table with no counter row yet, where an UPDATE would change
    // nothing. sqlite_sequence has no unique key on name, so an insert alone would leave two rows.
    m_connection->Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {m_table});
    m_connection->Execute(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?, ?)"),
                          {m_table, next});
    transaction.Commit();
    return next;
}

// Reads one row again by its key through a record set of its own, so the list shows what the table
// really holds, including column defaults, and not merely what was typed. Throws when the key
// finds no row.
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

// Turns a value into a cell of this one block. Numbers lie in the cell itself; text is appended to
// the block's arena as UTF-8 and the cell keeps only its place, so it means nothing in another
// block. With 40 bytes in the arena, "abc" gets offset 40 and length 3.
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

// A row equal to m_rows is appended, a smaller one overwritten in place. Cells lie row after row,
// so with 5 columns row 2 starts at cell 10; values must therefore hold exactly one entry per
// column. Replaced text stays in the arena, unreferenced.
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

// Writes the buffer as an INSERT or an UPDATE, commits, then reads the row back into the list. An
// error before the commit rolls the write back and leaves the edit mode and buffer as they were.
// An Edit with nothing assigned writes nothing but still ends the edit.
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
        // The key goes in front of both lists to keep names and values in step. It also gives the
        // INSERT at least one column when no field was set.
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
        // StoreRow raises m_rows, so whether the position was past the end is noted first. With 5
        // rows, position 5 is after the last; once a sixth is stored it would name the new row, so
        // it moves to 6.
        const bool wasAfterLast = m_position >= before;
        StoreRow(m_rows, ReadBackRow(key));
        if (wasAfterLast)
            m_position = m_rows;
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        // The key is bound last because the WHERE mark follows all the SET marks.
        values << key;
        m_connection->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                  .arg(QuotedIdentifier(m_table), sets.join(u", "),
                                       QuotedIdentifier(m_columns[m_keyColumn])),
                              values);
        // SQLite counts matched rows even when the values are the same, so zero means the key is
        // gone from the table, for instance deleted by another copy. The throw rolls back before a
        // seal is kept.
        if (sqlite3_changes(m_connection->handle()) == 0)
            throw EngineError(QStringLiteral("Record is deleted."));
        Sealing().KeepRowSeal(*m_connection, m_table, key);
        writing.Commit();
        StoreRow(m_position, ReadBackRow(key));
    }
    m_editMode = EditMode::None;
    emit RowsChanged();
}

// Clearing the mode is enough: SetFieldValue and Update refuse without it, and Edit and AddNew
// refill the buffer.
void Recordset::CancelUpdate()
{
    RequireOpen();
    m_editMode = EditMode::None;
}

// Deletes by key, then takes the row out of the list only after the commit, so a failed write
// leaves the list unchanged. An edit in progress is dropped.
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
    // With 5 columns and position 2 this removes cells 10 to 14. The rows behind move up by one,
    // so m_position now names the next row or the end, and m_currentDeleted records that the
    // current row itself is gone.
    const auto first = whole.cells.begin() + ptrdiff_t(size_t(m_position) * width);
    whole.cells.erase(first, first + ptrdiff_t(width));
    whole.rows = --m_rows;
    m_currentDeleted = true;
    emit RowsChanged();
}
