#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Connection;
class QRegularExpressionMatch;
class Recordset;
class SealedColumnReader;
class Statement;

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

// The rows of one statement with a current row that bound controls follow.
// A long list is counted and read in blocks as its rows are asked for, a
// few blocks kept; the count and order are those of the opening (or the
// last Requery), a row's values those of the file when its block is read.
// A statement over a single table can be written back row by row
// (Edit/AddNew/Update/Delete); each write is its own transaction and
// durable when the call returns. Sealed columns (a person's words) are
// opened as they are read and sealed as they are written, under the
// signed-in person's key, so callers see plain values; an ORDER BY that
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
    // Rows one after another, their cells row-major; a sealed cell becomes
    // a text cell when it is first read.
    struct Block {
        std::vector<Cell> cells;
        QByteArray arena; // UTF-8 text of the cells, and sealed bytes
        int rows = 0;
        quint64 used = 0; // when last read, so the least recent goes first
    };
    enum class EditMode { None, Edit, AddNew };

    Recordset(std::shared_ptr<Connection> connection, QString sql, QVariantList params);
    void Load();
    void Describe(void* stmt);
    bool PlanBlocks(const QString& sql);
    void Count(const std::optional<QVariantList>& kept);
    void PlanSeeking(const QRegularExpressionMatch& orderBy);
    QString OriginOf(int column) const;
    std::vector<qint64> ReadKeys(const QString& sql, const QVariantList& params) const;
    std::optional<QVariantList> SortValuesAt(int row) const;
    QString Before(const QVariantList& values, QVariantList& params, size_t fromTerm = 0) const;
    std::map<int, QVariantList>::const_iterator NearestPlace(qlonglong first, qlonglong end) const;
    std::vector<qint64> SeekKeys(qlonglong at, const QVariantList& values, qlonglong first,
                                 qlonglong end) const;
    void ReadRows(Statement& statement, Block& block) const;
    void ReadBlock(int index) const;
    std::pair<Block*, int> BlockOf(int row) const;
    void HoldForWriting();
    Block& Whole() const { return m_blocks[0]; }
    void RequireCurrent() const;
    void RequireOpen() const;
    void StoreRow(int row, const std::vector<QVariant>& values);
    std::vector<QVariant> ReadBackRow(qint64 key);
    QVariant CellValue(const Block& block, const Cell& cell, int column) const;
    Cell MakeCell(Block& block, const QVariant& value);
    QVariant FieldValue(int column) const;
    void SetFieldValue(int column, const QVariant& value);
    qint64 ReserveKey();
    void SetPosition(int position);
    void OpenCell(Block& block, int row, int column) const;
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
    mutable std::vector<std::unique_ptr<SealedColumnReader>> m_openers; // of sealed columns

    // By block number; a list read whole is block 0.
    mutable std::map<int, Block> m_blocks;
    mutable quint64 m_reads = 0;
    // A long list's statements, read a block at a time (empty when the list
    // is read whole): the statement in a total order (its own, then the
    // key), the keys alone in that order, the rows of given keys; and the
    // key's column.
    QString m_orderedSql, m_keysSql, m_rowsSql;
    int m_pageKey = -1;
    // The list's order term by term, the key last: the file's column and
    // where it stands among the list's columns (none where the order is not
    // of plain columns); the keys of the rows that also meet a condition
    // appended, and the order to put after it.
    struct SortTerm {
        QString column;
        bool descending;
        int field;
    };
    std::vector<SortTerm> m_sortTerms;
    QString m_seekSql, m_order;
    // Places known in the list as it is now: a position and the values of
    // the order there; whether the first term holds a Null (-1 not asked).
    mutable std::map<int, QVariantList> m_places;
    mutable int m_firstTermNulls = -1;
    // Every key in order, once the list is read beyond a few blocks.
    mutable std::vector<qint64> m_allKeys;
    mutable int m_countedOff = 0; // blocks whose keys were counted off
    int m_rows = 0;
    int m_position = -1; // -1 before the first row, m_rows after the last
    bool m_currentDeleted = false;
    bool m_noMatch = false;

    EditMode m_editMode = EditMode::None;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_assigned;
};
