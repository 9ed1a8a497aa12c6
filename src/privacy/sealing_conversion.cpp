/*
 * Turns an account's plain words into sealed ones, and moves sealed words from one data key to
 * another. SealPlainWords lets a Sealer handle people and categories whole, then entries in
 * batches, and tells whether anything was written; ResealAccount walks the tables of SealedTables
 * in the same batched way. Both read rows into memory, let the reading statement go out of scope,
 * and only then write them. EraseUnsealedCopies cleans up the file afterwards, and both walks
 * report to the one progress function.
 */
#include "privacy/sealing_conversion.h"

#include "engine/sqlite_db.h"
#include "privacy/row_seals.h"
#include "privacy/sealed_columns.h"

#include <limits>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kBatch = 250;

SealingProgress& Progress()
{
    static SealingProgress progress;
    return progress;
}

// A sealed column's value as it lies in the file.
struct Stored {
    enum Form { Null, Plain, Sealed } form = Null;
    QByteArray bytes; // UTF-8 when plain
    static Stored Read(const Statement& row, int column)
    {
        // The storage type alone tells the form: a BLOB is taken as sealed and any other non-null
        // value as plain, without trying to open it.
        if (row.IsNull(column))
            return {};
        if (row.IsBlob(column))
            return {Sealed, row.Blob(column)};
        return {Plain, row.Text(column).toUtf8()};
    }
};

class Sealer {
public:
    Sealer(Connection& connection, const DataKey& key, bool everyEntry)
        : m_connection(connection), m_key(key), m_rowsSealed(!everyEntry)
    {
    }

    QVariant Sealed(const QString& table, const QString& column, qint64 row, const Stored& value)
    {
        // Only plain values are sealed here; null and sealed ones go back as they are, so running
        // over a row twice does not seal its words twice.
        switch (value.form) {
        case Stored::Null:
            return {};
        case Stored::Sealed:
            return value.bytes;
        case Stored::Plain:
            break;
        }
        return SealValue(m_key, table, column, row, QString::fromUtf8(value.bytes));
    }

    // An entry: title and text sealed. The search derives the reader's text
    // from the text, so the copy an earlier version kept goes, unless there
    // is no text to derive it from.
    bool Entry(qint64 id, const Stored& title, const Stored& rtf, const Stored& reader)
    {
        if (title.form != Stored::Plain && rtf.form != Stored::Plain &&
            reader.form != Stored::Plain)
            return false;
        const QString entry = QStringLiteral("Entry");
        // Asked before the UPDATE, since the row seal covers the stored bytes and would no longer
        // hold once they are replaced.
        const bool own = Own(entry, id);
        // With EntryDescription present, EntryText becomes null even if it was sealed; with
        // EntryDescription null, a plain EntryText is sealed and stays as the entry's only text.
        m_connection.Execute(
            QStringLiteral("UPDATE Entry SET EntryTitle = ?, EntryDescription = ?, EntryText = ? "
                           "WHERE EntryID = ?"),
            {Sealed(entry, QStringLiteral("EntryTitle"), id, title),
             Sealed(entry, QStringLiteral("EntryDescription"), id, rtf),
             rtf.form == Stored::Null ? Sealed(entry, QStringLiteral("EntryText"), id, reader)
                                      : QVariant(),
             id});
        KeepOwn(own, entry, id);
        return true;
    }

    // People or categories: name and note.
    bool List(const QString& table, const QString& key, const QString& name, const QString& note,
              qint64 privacyId)
    {
        struct Row {
            qint64 id;
            Stored name, note;
        };
        std::vector<Row> rows;
        {
            // Rows with neither column stored as text are passed over, so a second run finds none
            // and List returns false.
            Statement read(m_connection,
                           QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE PrivacyID = ? AND "
                                          "(typeof(%2) = 'text' OR typeof(%3) = 'text')")
                               .arg(key, name, note, table),
                           {privacyId});
            while (read.Step())
                rows.push_back({sqlite3_column_int64(read.handle(), 0), Stored::Read(read, 1),
                                Stored::Read(read, 2)});
        }
        for (const Row& row : rows) {
            const bool own = Own(table, row.id);
            m_connection.Execute(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                     .arg(table, name, note, key),
                                 {Sealed(table, name, row.id, row.name),
                                  Sealed(table, note, row.id, row.note), row.id});
            KeepOwn(own, table, row.id);
        }
        return !rows.empty();
    }

private:
    // A row whose seal holds is the person's own also once its words are
    // sealed; one written by another tool stays told as such.
    bool Own(const QString& table, qint64 id)
    {
        // When every entry is being sealed this is false without a look at the row, so the Sealer
        // then writes no row seals.
        return m_rowsSealed && RowSealHolds(m_connection, m_key, table, id);
    }
    void KeepOwn(bool own, const QString& table, qint64 id)
    {
        if (own)
            SealRow(m_connection, m_key, table, id);
    }

    Connection& m_connection;
    const DataKey& m_key;
    bool m_rowsSealed; // an account from before has none yet
};

qint64 Count(Connection& connection, const QString& sql, qint64 privacyId)
{
    Statement read(connection, sql, {privacyId});
    return read.Step() ? sqlite3_column_int64(read.handle(), 0) : 0;
}

} // namespace

bool SealPlainWords(Connection& connection, qint64 privacyId, const DataKey& key, bool everyEntry)
{
    Sealer sealer(connection, key, everyEntry);
    bool sealed =
        sealer.List(QStringLiteral("Person"), QStringLiteral("PersonID"),
                    QStringLiteral("PersonName"), QStringLiteral("PersonNote"), privacyId);
    // The |= evaluates its right side even when sealed is already true, so categories are sealed
    // whatever the people gave; a short-circuiting || would skip them.
    sealed |=
        sealer.List(QStringLiteral("Category"), QStringLiteral("CategoryID"),
                    QStringLiteral("CategoryName"), QStringLiteral("CategoryNote"), privacyId);

    const QString rows =
        everyEntry ? QStringLiteral(" FROM Entry e WHERE e.PrivacyID = ?")
                   : QStringLiteral(" FROM Entry e JOIN EntryTouched t ON t.EntryID = e.EntryID "
                                    "WHERE t.Plain AND e.PrivacyID = ?");
    const qint64 total = Count(connection, QStringLiteral("SELECT count(*)") + rows, privacyId);
    qint64 done = 0, last = 0;
    while (done < total) {
        struct Row {
            qint64 id;
            Stored title, rtf, reader;
        };
        std::vector<Row> batch;
        {
            // Each batch goes on after the last id instead of at an offset, so rows that drop out
            // of the condition once written would not shift the rest. With 600 entries the batches
            // hold 250, 250 and 100, and done goes 250, 500, 600.
            Statement read(
                connection,
                QStringLiteral("SELECT e.EntryID, e.EntryTitle, e.EntryDescription, "
                               "e.EntryText") +
                    rows +
                    QStringLiteral(" AND e.EntryID > ? ORDER BY e.EntryID LIMIT %1").arg(kBatch),
                {privacyId, last});
            while (read.Step())
                batch.push_back({sqlite3_column_int64(read.handle(), 0), Stored::Read(read, 1),
                                 Stored::Read(read, 2), Stored::Read(read, 3)});
        }
        // Ends the loop when fewer rows turn up than were counted, as done would then never reach
        // total.
        if (batch.empty())
            break;
        for (const Row& row : batch)
            sealed |= sealer.Entry(row.id, row.title, row.rtf, row.reader);
        last = batch.back().id;
        done += qint64(batch.size());
        if (Progress() && everyEntry)
            Progress()(SealingWork::PlainWords, int(done), int(total));
    }
    return sealed;
}

const std::vector<SealedTable>& SealedTables()
{
    // Draft's key is the account itself. The key reaches a value's binding only for Entry, as
    // IsRowBound decides; for the other tables it changes nothing.
    static const std::vector<SealedTable> tables = {
        {QStringLiteral("Entry"), QStringLiteral("EntryID")},
        {QStringLiteral("Person"), QStringLiteral("PersonID")},
        {QStringLiteral("Category"), QStringLiteral("CategoryID")},
        {QStringLiteral("PersonalWord"), QStringLiteral("PersonalWordID")},
        {QStringLiteral("Draft"), QStringLiteral("PrivacyID")}};
    return tables;
}

void ResealAccount(Connection& connection, qint64 privacyId, const DataKey& oldKey,
                   const DataKey& newKey)
{
    qint64 total = 0;
    // Rows are counted whether or not they hold sealed values, just as done counts them below, so
    // the two meet at the end.
    for (const SealedTable& table : SealedTables())
        total +=
            Count(connection,
                  QStringLiteral("SELECT count(*) FROM %1 WHERE PrivacyID = ?").arg(table.name),
                  privacyId);
    // What an earlier version kept beside each text goes: the search derives it.
    connection.Execute(QStringLiteral("UPDATE Entry SET EntryText = NULL WHERE PrivacyID = ? AND "
                                      "EntryText IS NOT NULL AND EntryDescription IS NOT NULL"),
                       {privacyId});
    qint64 done = 0;
    if (Progress())
        Progress()(SealingWork::NewKey, 0, int(total));
    for (const SealedTable& table : SealedTables()) {
        const QStringList columns = SealedColumnsOf(table.name);
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = ?");
        // Rows are written back by rowid: a person's drafts share one key,
        // one row for each running copy.
        const QString write =
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table.name, sets.join(u", "));
        // The lowest qint64 rather than 0, so that rows with negative rowids are read too.
        qint64 last = std::numeric_limits<qint64>::min();
        for (;;) {
            struct Row {
                qint64 rowid, id;
                QVariantList values;
            };
            std::vector<Row> batch;
            {
                // The key column is read beside rowid because the two do different work: an
                // entry's values are bound to the key, while rows are written back by rowid. The
                // sealed columns follow from index 2, in the order of columns, which the UPDATE's
                // placeholders share.
                Statement read(
                    connection,
                    QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE PrivacyID = ? AND rowid > "
                                   "? ORDER BY rowid LIMIT %4")
                        .arg(table.key, columns.join(u", "), table.name)
                        .arg(kBatch),
                    {privacyId, last});
                while (read.Step()) {
                    Row row{sqlite3_column_int64(read.handle(), 0),
                            sqlite3_column_int64(read.handle(), 1),
                            {}};
                    for (int c = 0; c < columns.size(); ++c) {
                        // Each column adds one value even when nothing is resealed, since the
                        // UPDATE sets them all by position.
                        if (!read.IsBlob(c + 2)) { // plain words are sealed at sign-in
                            row.values.push_back(read.IsNull(c + 2) ? QVariant()
                                                                    : QVariant(read.Text(c + 2)));
                            continue;
                        }
                        const QByteArray sealed = read.Blob(c + 2);
                        const auto plain =
                            OpenValue(oldKey, table.name, columns[c], row.id, sealed);
                        // Bytes that oldKey cannot open are written back unchanged, so one damaged
                        // value neither stops the change of key nor is lost.
                        row.values.push_back(plain ? QVariant(SealValue(newKey, table.name,
                                                                        columns[c], row.id, *plain))
                                                   : QVariant(sealed));
                    }
                    batch.push_back(std::move(row));
                }
            }
            if (batch.empty())
                break;
            // The rowid goes last, for the placeholder in WHERE that follows those of the columns.
            for (Row& row : batch)
                connection.Execute(write, row.values << row.rowid);
            last = batch.back().rowid;
            done += qint64(batch.size());
            if (Progress())
                Progress()(SealingWork::NewKey, int(done), int(total));
        }
    }
    connection.Execute(QStringLiteral("DELETE FROM EntryWords WHERE PrivacyID = ?"), {privacyId});
}

void EraseUnsealedCopies(Connection& connection)
{
    // VACUUM writes every page afresh, so no free page or free space in a
    // page keeps a plain copy written before secure deletion was on.
    if (sqlite3_exec(connection.handle(), "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK &&
        sqlite3_errcode(connection.handle()) != SQLITE_BUSY)
        connection.Fail();
    connection.Checkpoint();
}

// An empty function turns the reports off, as both walks test for one before calling it.
void SetSealingProgress(SealingProgress progress) { Progress() = std::move(progress); }
