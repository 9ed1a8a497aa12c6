#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class DataKey;

// The columns that hold a person's own words. In the file they are BLOBs
// sealed under the owner's data key, bound to their table and column and,
// for entries, to the row; TEXT in them is a plain value (a journal from
// before, the shared seed rows, or another tool's write), read as it stands.
bool IsSealedColumn(QStringView table, QStringView column);
// The sealed columns of a table, as the schema spells them.
QStringList SealedColumnsOf(QStringView table);
// Entries are bound to their row: a sealed title moved to another entry does
// not open there.
bool IsRowBound(QStringView table);

QByteArray SealValue(const DataKey& key, QStringView table, QStringView column, qint64 row,
                     const QString& text);
// Null when the value does not open under the key where it stands.
std::optional<QString> OpenValue(const DataKey& key, QStringView table, QStringView column,
                                 qint64 row, const QByteArray& sealed);

// Opens the values of one sealed column row after row, as a statement's
// rows are read: the binding is spelt once, and a column not bound to its
// row (a person's name joined to every entry) opens each distinct value once.
class ColumnOpener {
public:
    ColumnOpener(QStringView table, QStringView column);
    // The value's UTF-8 text; null when it does not open.
    std::optional<QByteArray> Open(const DataKey& key, qint64 row, QByteArrayView sealed);
    bool IsRowBound() const { return m_rowBound; }

private:
    QByteArray m_binding;
    bool m_rowBound;
    QHash<QByteArray, QByteArray> m_opened;
};

// What a value that does not open reads as, in place of its words.
QString UnopenedText();
