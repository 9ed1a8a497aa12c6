/*
 * Decides from one list of names which columns are sealed, and seals or opens their values under a
 * data key. Sealing and opening spell the same binding from table, column and, for entries, the
 * row, so bytes sealed for one column do not open in another. OpenValue goes through ColumnOpener,
 * which code reading many rows can hold on to and so reuse its work.
 */
#include "privacy/sealed_columns.h"

#include "crypto/sealing.h"

#include <array>

namespace {

struct SealedColumn {
    const char16_t* table;
    const char16_t* column;
};

// These spellings go into each value's binding, so renaming one here would leave the values
// already sealed under the old name unopenable.
constexpr std::array<SealedColumn, 9> kSealed = {{
    {u"Entry", u"EntryTitle"},
    {u"Entry", u"EntryDescription"},
    {u"Entry", u"EntryText"},
    {u"Person", u"PersonName"},
    {u"Person", u"PersonNote"},
    {u"Category", u"CategoryName"},
    {u"Category", u"CategoryNote"},
    {u"Draft", u"DraftEntry"},
    {u"PersonalWord", u"Word"},
}};

const SealedColumn* Find(QStringView table, QStringView column)
{
    for (const SealedColumn& sealed : kSealed)
        if (table.compare(QStringView(sealed.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QStringView(sealed.column), Qt::CaseInsensitive) == 0)
            return &sealed;
    return nullptr;
}

// Spelt as the schema spells the names, however the statement spelt them.
QByteArray ColumnBinding(QStringView table, QStringView column)
{
    // The pair must be one of kSealed: Find gives null for any other, and the pointer is read
    // straight away.
    const SealedColumn* sealed = Find(table, column);
    return "Daybrook/" + QStringView(sealed->table).toUtf8() + '.' +
           QStringView(sealed->column).toUtf8();
}

// A row-bound column's binding goes on with the row.
QByteArray WithRow(const QByteArray& binding, qint64 row)
{
    // EntryTitle of row 12 is bound as Daybrook/Entry.EntryTitle#12.
    return binding + '#' + QByteArray::number(row);
}

} // namespace

bool IsSealedColumn(QStringView table, QStringView column) { return Find(table, column); }

QStringList SealedColumnsOf(QStringView table)
{
    QStringList columns;
    for (const SealedColumn& sealed : kSealed)
        if (table.compare(QStringView(sealed.table), Qt::CaseInsensitive) == 0)
            columns << QString::fromUtf16(sealed.column);
    return columns;
}

bool IsRowBound(QStringView table) { return table.compare(u"Entry", Qt::CaseInsensitive) == 0; }

QByteArray SealValue(const DataKey& key, QStringView table, QStringView column, qint64 row,
                     const QString& text)
{
    const QByteArray binding = ColumnBinding(table, column);
    return Seal(key, IsRowBound(table) ? WithRow(binding, row) : binding, text.toUtf8());
}

std::optional<QString> OpenValue(const DataKey& key, QStringView table, QStringView column,
                                 qint64 row, const QByteArray& sealed)
{
    const auto plain = ColumnOpener(table, column).Open(key, row, sealed);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

ColumnOpener::ColumnOpener(QStringView table, QStringView column)
    : m_binding(ColumnBinding(table, column)), m_rowBound(::IsRowBound(table))
{
}

std::optional<QByteArray> ColumnOpener::Open(const DataKey& key, qint64 row, QByteArrayView sealed)
{
    // Row-bound values bypass m_opened, which is looked up by bytes alone: a title copied to
    // another row would be found there and seem to belong.
    if (m_rowBound)
        return Unseal(key, WithRow(m_binding, row), sealed);
    const QByteArray bytes = sealed.toByteArray();
    const auto known = m_opened.constFind(bytes);
    // A hit returns without looking at key, so text opened under one key is also given when the
    // same bytes are asked for under another.
    if (known != m_opened.constEnd())
        return *known;
    // Only what opened is kept: the value may open under another key of the
    // person's (before a password change).
    auto plain = Unseal(key, m_binding, sealed);
    if (plain)
        m_opened.insert(bytes, *plain);
    return plain;
}

QString UnopenedText()
{
    return QStringLiteral("[Cannot be opened: sealed for another entry or account, or damaged]");
}
