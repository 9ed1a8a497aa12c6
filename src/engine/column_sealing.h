#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

class Connection;

// What a record set asks of whoever seals the person's own columns. The
// engine holds no key and knows no column of the journal's: the floor that
// keeps them installs its sealing (privacy/person_sealing.h, when the
// journal is first opened); until then nothing is sealed.

// Opens the values of one sealed column row after row, as a list is read.
class SealedColumnReader {
public:
    virtual ~SealedColumnReader() = default;
    // Whether each value is bound to its entry: row is then the EntryID.
    virtual bool IsRowBound() const = 0;
    // The value's UTF-8 text; null when it does not open.
    virtual std::optional<QByteArray> Open(qint64 row, QByteArrayView sealed) = 0;
};

class ColumnSealing {
public:
    virtual ~ColumnSealing() = default;
    // Whether the column holds sealed values (BLOBs; TEXT there is plain).
    virtual bool IsSealedColumn(QStringView table, QStringView column) const = 0;
    // Whether the table's sealed values are bound to its row.
    virtual bool IsRowBound(QStringView table) const = 0;
    virtual std::unique_ptr<SealedColumnReader> Reader(QStringView table,
                                                       QStringView column) const = 0;
    // What a value that does not open reads as, in place of its words.
    virtual QString UnopenedText() const = 0;
    // A value to write into a sealed column. Throws EngineError when it
    // cannot be sealed.
    virtual QByteArray Seal(QStringView table, QStringView column, qint64 row,
                            const QString& text) const = 0;
    // After a row was written or deleted, in the write's transaction.
    virtual void KeepRowSeal(Connection& connection, QStringView table, qint64 row) const = 0;
};

// The sealing the record sets use now.
const ColumnSealing& Sealing();
// Makes sealing the one the record sets use; it must outlive them.
void InstallColumnSealing(const ColumnSealing& sealing);
