#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class ColumnOpener;
class Connection;
class Recordset;

// One column of the current row. Value() is an invalid QVariant for Null, so
// Null stays distinct from empty text.
class Field {
public:
    Field(Recordset* owner, int column) : m_owner(owner), m_column(column) {}
    QVariant Value() const;
    void setValue(const QVariant& value);
    bool IsNull() const { return !Value().isValid(); }

private:
    Recordset* m_owner;
    int m_column;
};

// The rows of one statement, read at once and kept in memory, with a current
// row that bound controls follow. A statement over a single table can be
// written back row by row (Edit/AddNew/Update/Delete); each write is its own
// transaction and durable when the call returns. Sealed columns (a person's
// words) are opened as they are read and sealed as they are written, under
// the signed-in person's key, so callers see plain values; an ORDER BY that
// names one is carried out after opening.
class Recordset : public QObject {
    Q_OBJECT
public:
    // jetSql is Jet text; params fill its '?' places.
    static std::shared_ptr<Recordset> Open(std::shared_ptr<Connection> connection,
                                           const QString& jetSql, const QVariantList& params = {});
    ~Recordset() override;

    int RecordCount() const;
    bool Bof() const;
    bool Eof() const;
    int AbsolutePosition() const; // -1 without a current row
    void setAbsolutePosition(int position);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // condition: "<Column> = <number>" or "<Column> = ?" with value. Text is
    // compared without regard to letter case.
    void FindFirst(const QString& condition, const QVariant& value = {});
    // The same, from the row after the current one.
    void FindNext(const QString& condition, const QVariant& value = {});
    bool NoMatch() const { return m_noMatch; }

    Field Fields(const QString& name);
    int FieldCount() const { return int(m_columns.size()); }
    QString FieldName(int column) const { return m_columns[size_t(column)]; }
    int FieldIndex(const QString& name) const; // -1 when there is none
    QVariant Value(int row, int column) const; // for grids: any row without moving

    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    void Requery();
    void Close();
    bool IsOpen() const { return m_open; }
    bool Updatable() const { return !m_table.isEmpty(); }

signals:
    void CurrentChanged();
    void RowsChanged();

private:
    friend class Field;
    // Sealed: a cell of a sealed column as the file holds it, opened when it
    // is first read, so a list opens only the rows it shows.
    enum class Kind : quint8 { Null, Integer, Real, Text, Date, Boolean, Sealed };
    struct Cell {
        Kind kind;
        union {
            qint64 integer;
            double real;
            struct {
                quint32 offset, length;
            } text;
        };
    };
    enum class EditMode { None, Edit, AddNew };

    Recordset(std::shared_ptr<Connection> connection, QString sql, QVariantList params);
    void Load();
    void Describe(void* stmt);
    void RequireCurrent() const;
    void RequireOpen() const;
    void StoreRow(int row, const std::vector<QVariant>& values);
    std::vector<QVariant> ReadBackRow(qint64 key);
    QVariant CellValue(const Cell& cell, int column) const;
    Cell MakeCell(const QVariant& value);
    QVariant FieldValue(int column) const;
    void SetFieldValue(int column, const QVariant& value);
    qint64 ReserveKey();
    void SetPosition(int position);
    void OpenCell(int row, int column) const;
    QVariant Sealed(int column, const QVariant& value) const;
    void SortOpened();
    void Find(const QString& condition, const QVariant& value, int fromRow);

    std::shared_ptr<Connection> m_connection;
    QString m_sql;
    QVariantList m_params;
    bool m_open = true;

    QStringList m_columns;
    std::vector<Kind> m_kinds; // declared kind of each column
    QString m_table;           // the one table behind every column, when writable
    int m_keyColumn = -1;      // its counter column in m_columns
    // Where each column comes from, and whether it is sealed there; the
    // column that holds the entry's EntryID, which entries are bound to.
    QStringList m_originTables, m_originColumns;
    std::vector<bool> m_sealed;
    int m_entryIdColumn = -1;
    mutable std::vector<std::unique_ptr<ColumnOpener>> m_openers; // of sealed columns

    // Row-major; a sealed cell becomes a text cell when it is first read.
    mutable std::vector<Cell> m_cells;
    mutable QByteArray m_arena; // UTF-8 text of the cells, and sealed bytes
    int m_rows = 0;
    int m_position = -1; // -1 before the first row, m_rows after the last
    bool m_currentDeleted = false;
    bool m_noMatch = false;

    EditMode m_editMode = EditMode::None;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_assigned;
};
