/*
 * Keeps one unfinished entry per person as a single sealed JSON text. KeepDraft turns the draft
 * into JSON, seals it and then seals the row; ReadDraft goes the other way, checking the row's
 * seal and opening the value before Parsed reads the parts. Serialised and Parsed must use the
 * same part names, and sealing and opening the same table, column and row ID.
 */
#include "store/entry_draft.h"

#include "store/row_seals.h"
#include "store/sealed_columns.h"
#include "store/sqlite_db.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kTable = QStringLiteral("Draft");
const QString kColumn = QStringLiteral("DraftEntry");

// Names of the draft's parts in its sealed text. A part that is missing
// reads as its value at the start of a new entry.
QString Serialised(const EntryDraft& d)
{
    const QJsonObject parts{
        {QStringLiteral("EntryID"), d.entryId},
        {QStringLiteral("Date"), d.date},
        {QStringLiteral("Time"), d.time},
        {QStringLiteral("Title"), d.title},
        {QStringLiteral("RTF"), d.rtf},
        {QStringLiteral("PersonText"), d.personText},
        {QStringLiteral("PersonName"), d.personName},
        {QStringLiteral("PersonID"), d.personId},
        {QStringLiteral("CategoryText"), d.categoryText},
        {QStringLiteral("CategoryName"), d.categoryName},
        {QStringLiteral("CategoryID"), d.categoryId},
        {QStringLiteral("PRating"), d.physical},
        {QStringLiteral("ERating"), d.emotional},
        {QStringLiteral("IRating"), d.intellectual},
        {QStringLiteral("Lock"), d.locked},
    };
    return QString::fromUtf8(QJsonDocument(parts).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object gives an empty one, so the result is then a blank draft: ID 0,
// empty texts, ratings 5, not locked.
EntryDraft Parsed(const QString& text)
{
    const QJsonObject parts = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto str = [&parts](const char* name) {
        return parts.value(QLatin1String(name)).toString();
    };
    // toInteger gives the fallback for a missing part and also for one that is not a whole number:
    // a PRating of 7.5 reads as 5.
    const auto num = [&parts](const char* name, qint64 fallback) {
        return parts.value(QLatin1String(name)).toInteger(fallback);
    };
    EntryDraft d;
    d.entryId = num("EntryID", 0);
    d.date = str("Date");
    d.time = str("Time");
    d.title = str("Title");
    d.rtf = str("RTF");
    d.personText = str("PersonText");
    d.personName = str("PersonName");
    d.personId = num("PersonID", 0);
    d.categoryText = str("CategoryText");
    d.categoryName = str("CategoryName");
    d.categoryId = num("CategoryID", 0);
    // The fallbacks repeat the initial values in EntryDraft and have to change along with them.
    d.physical = int(num("PRating", 5));
    d.emotional = int(num("ERating", 5));
    d.intellectual = int(num("IRating", 5));
    d.locked = parts.value(QLatin1String("Lock")).toBool();
    return d;
}

} // namespace

void AddDraftSchema(Connection& connection)
{
    // The primary key on PrivacyID is what lets INSERT OR REPLACE keep a person to one row.
    connection.ExecuteScript(QStringLiteral("CREATE TABLE IF NOT EXISTS Draft (PrivacyID INTEGER "
                                            "PRIMARY KEY, DraftSaved TEXT NOT NULL, DraftEntry "
                                            "BLOB NOT NULL);"));
}

void KeepDraft(Connection& connection, qint64 privacyId, const DataKey& key,
               const EntryDraft& draft, const QDateTime& now)
{
    // The row and its seal are written together, because ReadDraft refuses a row whose seal does
    // not hold. Stopped between the two, the journal still has the draft from before.
    WriteTransaction writing(connection);
    // ISODate carries no milliseconds: a draft kept at 14:05:09.750 reads back as 14:05:09.
    connection.Execute(QStringLiteral("INSERT OR REPLACE INTO Draft(PrivacyID, DraftSaved, "
                                      "DraftEntry) VALUES (?, ?, ?)"),
                       {privacyId, now.toString(Qt::ISODate),
                        SealValue(key, kTable, kColumn, privacyId, Serialised(draft))});
    SealRow(connection, key, kTable, privacyId);
    writing.Commit();
}

std::optional<KeptDraft> ReadDraft(Connection& connection, qint64 privacyId, const DataKey& key)
{
    Statement read(connection,
                   QStringLiteral("SELECT DraftSaved, DraftEntry FROM Draft WHERE PrivacyID = ?"),
                   {privacyId});
    // Only a draft Daybrook wrote is one: no plain one, none without its seal.
    if (!read.Step() || !read.IsBlob(1) || !RowSealHolds(connection, key, kTable, privacyId))
        return std::nullopt;
    // Opens to nothing when the key, table, column or person differs from what the value was
    // sealed with; the caller then sees no draft rather than an error.
    const auto text = OpenValue(key, kTable, kColumn, privacyId, read.Blob(1));
    if (!text)
        return std::nullopt;
    return KeptDraft{Parsed(*text), QDateTime::fromString(read.Text(0), Qt::ISODate)};
}

void RemoveDraft(Connection& connection, qint64 privacyId)
{
    // With no draft kept this deletes no row and is no fault, so callers need not look first.
    connection.Execute(QStringLiteral("DELETE FROM Draft WHERE PrivacyID = ?"), {privacyId});
}
