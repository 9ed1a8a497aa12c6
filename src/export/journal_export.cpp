/*
 * Exports one account's entries to new files, one per year and an index. ExportJournal finds the
 * account, unlocks it, and has PartsOf group the entry ids by year. It makes sure no target file
 * exists before it writes anything. Each part is then read, built in a shared document and written
 * by WriteNewFile, and the index comes last. Failures travel as exceptions, and the files finished
 * so far are removed on the way out.
 */
#include "export/journal_export.h"

#include "engine/engine_error.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/account_by_name.h"
#include "journal_file/journal_opening.h"
#include "journal_file/ratings.h"
#include "journal_file/statements.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/private_files.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "search/opened_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <climits>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The entries of one file: a year's, or those without a date.
struct Part {
    QString name; // "2024", or "Undated"
    QString file; // "2024.md"
    QList<qint64> entries;
};

// The years are keys of a sorted map, so the largest int puts the undated entries last.
constexpr int kUndated = INT_MAX; // after every year

// The entries of a part, by date and time, with their people's and
// categories' names (none: no name); every value as the program reads it.
const QString kPartEntries =
    u"SELECT Entry.EntryID, EntryDate, EntryTime, EntryTitle, EntryDescription, PersonName, "
    "CategoryName, PRating, ERating, IRating, EntryLock FROM (Entry LEFT JOIN Person ON "
    "Entry.EntryPersonID=Person.PersonID) LEFT JOIN Category ON "
    "Entry.EntryCatID=Category.CategoryID WHERE Entry.PrivacyID=? AND Entry.EntryID IN "
    "(SELECT value FROM json_each(?)) ORDER BY EntryDate, EntryTime"_s;
// Positions in the SELECT above, which must keep the same order. Counting starts at 1 because
// column 0 is the EntryID.
enum Column {
    Date = 1,
    Time,
    Title,
    Text,
    Person,
    Category,
    Physical,
    Emotional,
    Intellectual,
    Lock
};

// The sign-in of the export ends with it, however it ends.
struct ExportSignIn {
    // A destructor runs on a normal return and on an exception alike, so the key is forgotten in
    // both cases.
    ~ExportSignIn() { ForgetSignedInKey(); }
};

QString TextOf(const QVariant& value)
{
    return value.isValid() ? Trim(value.toString()) : QString();
}

QString Entries(qsizetype count) { return count == 1 ? u"1 entry"_s : u"%1 entries"_s.arg(count); }

std::vector<Part> PartsOf(const std::shared_ptr<Connection>& db, qint64 account,
                          const QString& extension)
{
    // Only ids and dates are read here; the texts are fetched later, one part at a time.
    const auto dates =
        Recordset::Open(db, u"SELECT EntryID, EntryDate FROM Entry WHERE PrivacyID=?"_s, {account});
    std::map<int, Part> byYear;
    for (int row = 0; row < dates->RecordCount(); ++row) {
        const QDate date = dates->Value(row, 1).toDate();
        const int year = date.isValid() ? date.year() : kUndated;
        Part& part = byYear[year];
        // A part is new when it has no name yet, so the names are set at its first entry. 2024
        // with "md" gives "2024.md", and the undated part gives "undated.md".
        if (part.name.isEmpty()) {
            part.name = year == kUndated ? u"Undated"_s : QString::number(year);
            part.file = part.name.toLower() + u'.' + extension;
        }
        part.entries << dates->Value(row, 0).toLongLong();
    }
    std::vector<Part> parts;
    // The map hands the parts over in rising order of year. An account without entries gives no
    // parts, and then only the index is written.
    for (auto& [year, part] : byYear)
        parts.push_back(std::move(part));
    return parts;
}

// The part's EntryIDs as one value, for json_each.
QString IdList(const QList<qint64>& ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const qint64 id : ids)
        numbers << QString::number(id);
    // Ids 3, 8 and 12 become "[3,8,12]". One bound value serves any number of entries, where a
    // placeholder for each could exceed SQLite's limit on parameters.
    return u'[' + numbers.join(u',') + u']';
}

ExportedEntry EntryAt(const Recordset& rows, int row)
{
    const auto value = [&](Column column) { return rows.Value(row, column); };
    // The values follow the order of ExportedEntry's members. The entry's text is the one string
    // not trimmed, as it is handed on in its stored form.
    return {value(Date).toDate(),      TextOf(value(Time)),        TextOf(value(Title)),
            value(Text).toString(),    TextOf(value(Person)),      TextOf(value(Category)),
            RatingOf(value(Physical)), RatingOf(value(Emotional)), RatingOf(value(Intellectual)),
            value(Lock).toBool()};
}

// Writes a new file, owner-only; a file already there is an error, and a
// file begun here that cannot be written whole is removed.
void WriteNewFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!CreatePrivateFile(file))
        throw EngineError(u"Cannot write '%1': %2"_s.arg(path, file.errorString()));
    const QByteArray bytes = text.toUtf8();
    // The flush belongs to the test: a write may only reach the buffer, and a full disk then shows
    // up here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // The reason is copied before the file is removed, since removing it can change the error
        // text.
        const QString reason = file.errorString();
        file.remove();
        throw EngineError(u"Cannot write '%1': %2"_s.arg(path, reason));
    }
}

} // namespace

std::optional<ExportFormat> ExportFormatNamed(const QString& name)
{
    // The name has to equal the ending exactly, so "MD" gives no format.
    for (const ExportFormat format :
         {ExportFormat::Markdown, ExportFormat::Html, ExportFormat::Text})
        if (name == ExtensionOf(format))
            return format;
    return std::nullopt;
}

QStringList ExportJournal(const ExportRequest& request, const QString& password,
                          const ExportProgress& progress)
{
    const auto db = OpenJournal(request.journal, DatabasePassword());
    const auto users = Recordset::Open(db, FixedStatement(Query::LoginList));
    FindAccount(*users, request.user);
    if (users->NoMatch())
        throw EngineError(u"There is no user named '%1' in the journal '%2'."_s.arg(
            request.user, request.journal));
    const qint64 account = users->Fields(u"PrivacyID"_s).Value().toLongLong();
    // The name as stored, for the titles; the request may have it in other letter case.
    const QString name = users->Fields(u"User"_s).Value().toString();
    // Stands before the unlocking, so the key is forgotten also when that fails.
    ExportSignIn signIn;
    if (!UnlockAccount(*db, account, password))
        throw EngineError(
            u"That is not the password of '%1'. Nothing was exported."_s.arg(request.user));
    // The export searches nothing: the texts sign-in opens for searching are not needed.
    ForgetOpenedTexts();

    const QString extension = ExtensionOf(request.format);
    const std::vector<Part> parts = PartsOf(db, account, extension);
    const QDir folder(request.folder);
    QStringList files;
    for (const Part& part : parts)
        files << part.file;
    // The index stays last in this list, because files.last() names it further down.
    files << u"index."_s + extension;
    QStringList inTheWay;
    // A link whose target is gone does not count as existing, so links are asked about separately;
    // they would be in the way too.
    for (const QString& file : files)
        if (const QFileInfo info(folder.filePath(file)); info.exists() || info.isSymLink())
            inTheWay << file;
    if (!inTheWay.isEmpty())
        throw EngineError(u"The folder '%1' already holds %2. The export never replaces a file: "
                          "nothing was exported. Choose a new or empty folder."_s.arg(
                              request.folder, inTheWay.join(u", "_s)));

    // Noted before the folder is made, so that the clean-up takes away only a folder this export
    // made.
    const bool madeFolder = !folder.exists();
    QStringList written;
    try {
        if (madeFolder && !MakePrivateFolder(request.folder))
            throw EngineError(u"Cannot make the folder '%1'."_s.arg(request.folder));
        qsizetype total = 0;
        for (const Part& part : parts)
            total += part.entries.size();
        // Counts on across the parts: after a year of 10 entries, the first of the next 5 is
        // reported as 11 of 15.
        int done = 0;
        QTextDocument document;
        for (const Part& part : parts) {
            BeginExportDocument(document, u"%1's journal: %2"_s.arg(name, part.name));
            // The ids limit the query to this part, and the account id is asked for again beside
            // them.
            const auto rows = Recordset::Open(db, kPartEntries, {account, IdList(part.entries)});
            for (int row = 0; row < rows->RecordCount(); ++row) {
                AppendEntry(document, EntryAt(*rows, row));
                if (progress)
                    progress(++done, int(total));
            }
            WriteNewFile(folder.filePath(part.file), ExportText(document, request.format));
            // Listed only once written whole. A file that fails halfway is removed by WriteNewFile
            // itself, so the clean-up never touches a file it did not make.
            written << folder.filePath(part.file);
        }
        BeginExportDocument(document, u"%1's journal"_s.arg(name));
        AppendParagraph(document, u"Exported on %1: %2. Each year's file holds its entries by "
                                  "date and time, oldest first."_s.arg(
                                      Today().toString(Qt::ISODate), Entries(total)));
        // The bare file name is enough for the link, since the index lies in the same folder.
        for (const Part& part : parts)
            AppendIndexItem(document, part.name, part.file, u": "_s + Entries(part.entries.size()));
        WriteNewFile(folder.filePath(files.last()), ExportText(document, request.format));
        written << folder.filePath(files.last());
    } catch (...) {
        for (const QString& file : written)
            QFile::remove(file);
        // The files go first, because rmdir removes only an empty folder.
        if (madeFolder)
            QDir().rmdir(request.folder);
        // The caller gets the original error, after the clean-up.
        throw;
    }
    return written;
}
