/*
 * Keeps an unfinished entry as one sealed row of table Draft and brings it back later. On the way
 * in, the draft becomes JSON text, the text is sealed under the person's key, and the row is then
 * sealed as a whole. The way back runs in reverse: the row seal is checked first, then the text
 * opened, then parsed. Rows are told apart by person and by ThisCopy(), so a running copy replaces
 * or removes just its own. The row seals need the RowSeal column, so AddRowSealSchema must run
 * after AddDraftSchema, whose tables lack it.
 */
#include "privacy/entry_draft.h"

#include "engine/sqlite_db.h"
#include "platform/running_copy.h"
#include "privacy/row_seals.h"
#include "privacy/sealed_columns.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>
#include <vector>

namespace {

const QString kTable = QStringLiteral("Draft");
const QString kColumn = QStringLiteral("DraftEntry");

// Names of the draft's parts in its sealed text. A part that is missing
// reads as its value at the start of a new entry.
QString Serialised(const EntryDraft& d)
{
    // These names must match the ones Parsed asks for: a part renamed on one side alone reads back
    // as its default, with no error. JSON has no type for raw bytes, so entryAsStored travels as
    // Base64.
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
        {QStringLiteral("EntryAsStored"), QString::fromLatin1(d.entryAsStored.toBase64())},
    };
    return QString::fromUtf8(QJsonDocument(parts).toJson(QJsonDocument::Compact));
}

EntryDraft Parsed(const QString& text)
{
    // Text that is not a JSON object gives an empty object here, so the result is a blank new
    // entry, not an error.
    const QJsonObject parts = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto str = [&parts](const char* name) {
        return parts.value(QLatin1String(name)).toString();
    };
    // The fallback also stands in for a value that is not a whole number. Without "PRating", for
    // example, physical reads as 5, the same as in a fresh EntryDraft.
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
    d.physical = int(num("PRating", 5));
    d.emotional = int(num("ERating", 5));
    d.intellectual = int(num("IRating", 5));
    d.locked = parts.value(QLatin1String("Lock")).toBool();
    d.entryAsStored = QByteArray::fromBase64(str("EntryAsStored").toLatin1());
    return d;
}

// A row as the file holds it, its entry still sealed (null when it is not).
struct StoredDraft {
    // Ties the row to its seal and to the later UPDATE or DELETE; it stays the same when DraftCopy
    // changes.
    qint64 rowid;
    QString copy, saved;
    QByteArray entry;
};

} // namespace

void AddDraftSchema(Connection& connection)
{
    // A row another tool writes, or one kept before copies were told apart,
    // belongs to no running copy.
    const QString columns = QStringLiteral(
        " (PrivacyID INTEGER NOT NULL, DraftCopy TEXT NOT NULL DEFAULT '', DraftSaved TEXT NOT "
        "NULL, DraftEntry BLOB NOT NULL, PRIMARY KEY (PrivacyID, DraftCopy));");
    connection.ExecuteScript(QStringLiteral("CREATE TABLE IF NOT EXISTS Draft") + columns);
    {
        // A table from before has no DraftCopy, and CREATE TABLE IF NOT EXISTS leaves it so. The
        // block ends this query before the table is renamed and dropped.
        Statement copyColumn(connection, QStringLiteral("SELECT 1 FROM pragma_table_info("
                                                        "'Draft') WHERE name = 'DraftCopy'"));
        if (copyColumn.Step())
            return;
    }
    // SQLite cannot change a primary key in place, so the table is built anew and its rows copied
    // over. They take the default '' as their DraftCopy.
    connection.ExecuteScript(
        QStringLiteral("ALTER TABLE Draft RENAME TO DraftBefore; CREATE TABLE Draft") + columns +
        QStringLiteral("INSERT INTO Draft(PrivacyID, DraftSaved, DraftEntry) SELECT PrivacyID, "
                       "DraftSaved, DraftEntry FROM DraftBefore; DROP TABLE DraftBefore;"));
}

// Each copy's row is sealed by its rowid, as a person has one row for
// each running copy.
void KeepDraft(Connection& connection, qint64 privacyId, const DataKey& key,
               const EntryDraft& draft, const QDateTime& now)
{
    // Row and seal are committed together: a row left without its seal would be deleted by
    // ClaimDraft.
    WriteTransaction writing(connection);
    connection.Execute(QStringLiteral("INSERT OR REPLACE INTO Draft(PrivacyID, DraftCopy, "
                                      "DraftSaved, DraftEntry) VALUES (?, ?, ?, ?)"),
                       {privacyId, ThisCopy(), now.toString(Qt::ISODate),
                        SealValue(key, kTable, kColumn, privacyId, Serialised(draft))});
    // REPLACE deletes the old row and inserts another, which may have a new rowid and starts with
    // a Null RowSeal. The seal is therefore made afresh each time, for the rowid just inserted.
    SealRow(connection, key, kTable, sqlite3_last_insert_rowid(connection.handle()));
    writing.Commit();
}

std::optional<KeptDraft> ClaimDraft(Connection& connection, qint64 privacyId, const DataKey& key)
{
    // Two copies signing in at once never both take one draft.
    WriteTransaction claiming(connection);
    std::vector<StoredDraft> stored;
    {
        // The comparison yields 1 for this copy's row and 0 for others, so its own draft from
        // 09:00 comes before another copy's from 11:00. Among the others the ISO text sorts newest
        // first.
        Statement read(connection,
                       QStringLiteral("SELECT rowid, DraftCopy, DraftSaved, DraftEntry FROM Draft "
                                      "WHERE PrivacyID = ? ORDER BY DraftCopy = ? DESC, "
                                      "DraftSaved DESC"),
                       {privacyId, ThisCopy()});
        while (read.Step())
            stored.push_back({sqlite3_column_int64(read.handle(), 0), read.Text(1), read.Text(2),
                              read.IsBlob(3) ? read.Blob(3) : QByteArray()});
    }
    std::optional<KeptDraft> claimed;
    for (const StoredDraft& row : stored) {
        // A live copy's draft is passed over, neither taken nor removed.
        if (row.copy != ThisCopy() && CopyRunning(row.copy))
            continue;
        // Only a draft Daybrook wrote is one: no plain one, none without its seal.
        const auto text = !row.entry.isNull() && RowSealHolds(connection, key, kTable, row.rowid)
                              ? OpenValue(key, kTable, kColumn, privacyId, row.entry)
                              : std::nullopt;
        // After a removal the loop goes on, so an older draft that still opens can be claimed
        // instead.
        if (!text) {
            connection.Execute(QStringLiteral("DELETE FROM Draft WHERE rowid = ?"), {row.rowid});
            continue;
        }
        // This cannot clash with the primary key: this copy's own row sorts first, so it has been
        // claimed or deleted before another copy's row is reached.
        connection.Execute(QStringLiteral("UPDATE Draft SET DraftCopy = ? WHERE rowid = ?"),
                           {ThisCopy(), row.rowid});
        // DraftCopy is among the values the row seal covers, so the old seal no longer holds. The
        // entry itself is sealed by privacyId and needs no new sealing.
        SealRow(connection, key, kTable, row.rowid);
        claimed = KeptDraft{Parsed(*text), QDateTime::fromString(row.saved, Qt::ISODate)};
        break;
    }
    // Reached with nothing claimed too, so that the removals above are kept.
    claiming.Commit();
    return claimed;
}

void RemoveDraft(Connection& connection, qint64 privacyId)
{
    // A claimed draft carries this copy's name by now, so it is removed as well, whichever copy
    // wrote it.
    connection.Execute(QStringLiteral("DELETE FROM Draft WHERE PrivacyID = ? AND DraftCopy = ?"),
                       {privacyId, ThisCopy()});
}
