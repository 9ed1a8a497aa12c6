/*
 * Decides which columns are sealed and turns their text into sealed bytes and back. Sealing and
 * opening both go through Binding, which names the place a value belongs to, so a value opens only
 * where the same name is built again.
 */
#include "store/sealed_columns.h"

#include "platform/sealing.h"

#include <array>

namespace {

struct SealedColumn {
    const char16_t* table;
    const char16_t* column;
};

// Binding writes these spellings into what each value is sealed with; changing one would stop
// values already sealed under it from opening.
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

// Ignores letter case and returns the table's own entry, or null when the column is not sealed.
const SealedColumn* Find(QStringView table, QStringView column)
{
    for (const SealedColumn& sealed : kSealed)
        if (table.compare(QStringView(sealed.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QStringView(sealed.column), Qt::CaseInsensitive) == 0)
            return &sealed;
    return nullptr;
}

// Spelt as the schema spells the names, however the statement spelt them.
QByteArray Binding(QStringView table, QStringView column, qint64 row)
{
    // The pair must be one of kSealed, as the result is used without a null test.
    const SealedColumn* sealed = Find(table, column);
    QByteArray binding = "Daybrook/" + QStringView(sealed->table).toUtf8() + '.' +
                         QStringView(sealed->column).toUtf8();
    // Row 42 of "entry", "entrytitle" gives "Daybrook/Entry.EntryTitle#42"; a person's name gives
    // "Daybrook/Person.PersonName" whatever the row.
    if (IsRowBound(table))
        binding += '#' + QByteArray::number(row);
    return binding;
}

} // namespace

bool IsSealedColumn(QStringView table, QStringView column) { return Find(table, column); }

bool IsRowBound(QStringView table) { return table.compare(u"Entry", Qt::CaseInsensitive) == 0; }

QByteArray SealValue(const DataKey& key, QStringView table, QStringView column, qint64 row,
                     const QString& text)
{
    return Seal(key, Binding(table, column, row), text.toUtf8());
}

std::optional<QString> OpenValue(const DataKey& key, QStringView table, QStringView column,
                                 qint64 row, const QByteArray& sealed)
{
    const auto plain = Unseal(key, Binding(table, column, row), sealed);
    // A value that fails to open stays distinct from an empty text, which comes back as an empty
    // string.
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

QString UnopenedText()
{
    return QStringLiteral("[Cannot be opened: sealed for another entry or account, or damaged]");
}
