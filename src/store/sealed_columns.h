#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

class DataKey;

// The columns that hold a person's own words. In the file they are BLOBs
// sealed under the owner's data key, bound to their table and column and,
// for entries, to the row; TEXT in them is a plain value (a journal from
// before, the shared seed rows, or another tool's write), read as it stands.
bool IsSealedColumn(QStringView table, QStringView column);
// Entries are bound to their row: a sealed title moved to another entry does
// not open there.
bool IsRowBound(QStringView table);

QByteArray SealValue(const DataKey& key, QStringView table, QStringView column, qint64 row,
                     const QString& text);
// Null when the value does not open under the key where it stands.
std::optional<QString> OpenValue(const DataKey& key, QStringView table, QStringView column,
                                 qint64 row, const QByteArray& sealed);

// What a value that does not open reads as, in place of its words.
QString UnopenedText();
