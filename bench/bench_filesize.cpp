// Where the bytes of a journal of 100,000 entries go: its file and each
// table's and index's pages (SQLite's dbstat), beside the plain copy (same
// seed, words plain) and that copy with every value compressed as sealing
// compresses it, unsealed (goals: the journal at most 80 MB and at most 1.1x
// the compressed plain copy); and daybrook-backup's copy of the journal and
// of the plain copy, size and time.
#include "bench_support.h"
#include "journal_file/backup.h"
#include "platform/compression.h"
#include "privacy/sealed_columns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEntries = 100000;
constexpr double kMB = 1e6;

// packed(value): the value compressed where that makes it shorter, as
// sealing does before it seals.
void Packed(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArrayView plain(static_cast<const char*>(sqlite3_value_blob(argv[0])),
                               sqlite3_value_bytes(argv[0]));
    const QByteArray packed = Compress(plain);
    if (packed.size() < plain.size())
        sqlite3_result_blob(context, packed.constData(), int(packed.size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_value(context, argv[0]);
}

bool Run(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

// The plain copy with every sealed column's value compressed, unsealed.
bool PackCopy(const QString& plain, const QString& packed)
{
    if (!QFile::copy(plain, packed))
        return false;
    sqlite3* db = nullptr;
    sqlite3_open(packed.toUtf8().constData(), &db);
    sqlite3_create_function(db, "packed", 1, SQLITE_UTF8, nullptr, Packed, nullptr, nullptr);
    bool done = true;
    for (const char* table : {"Entry", "Person", "Category", "Draft", "PersonalWord"}) {
        QStringList sets;
        for (const QString& column : SealedColumnsOf(QString::fromLatin1(table)))
            sets << column + QStringLiteral(" = packed(") + column + u')';
        done = done && Run(db, QStringLiteral("UPDATE %1 SET %2")
                                   .arg(QString::fromLatin1(table), sets.join(u", ")));
    }
    done = done && Run(db, QStringLiteral("VACUUM"));
    sqlite3_close(db);
    return done;
}

double FileMB(const QString& path) { return double(QFileInfo(path).size()) / kMB; }

void PrintBreakdown(const char* what, const QString& path)
{
    std::printf("%s: %.1f MB\n", what, FileMB(path));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, sum(pgsize), sum(payload), sum(unused) FROM dbstat "
                           "GROUP BY name HAVING sum(pgsize) >= 100000 ORDER BY 2 DESC",
                           -1, &read, nullptr) == SQLITE_OK)
        while (sqlite3_step(read) == SQLITE_ROW)
            std::printf("  %-22s %7.1f MB pages, %7.1f MB payload, %6.1f MB unused\n",
                        reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                        double(sqlite3_column_int64(read, 1)) / kMB,
                        double(sqlite3_column_int64(read, 2)) / kMB,
                        double(sqlite3_column_int64(read, 3)) / kMB);
    else
        std::printf("  (this SQLite has no dbstat: %s)\n", sqlite3_errmsg(db));
    sqlite3_finalize(read);
    sqlite3_close(db);
}

// The quickest of three backups, and the copy's size.
void PrintBackup(const char* what, const QString& path, const QTemporaryDir& folder)
{
    double quickest = 0;
    QString copy;
    for (int i = 0; i < 3; ++i) {
        copy = folder.filePath(QStringLiteral("%1-backup-%2.mdb").arg(QLatin1String(what)).arg(i));
        QElapsedTimer timer;
        timer.start();
        BackUpJournal(path, copy);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        quickest = i == 0 ? seconds : std::min(quickest, seconds);
    }
    std::printf("backup of the %s: %.3f s, %.1f MB\n", what, quickest, FileMB(copy));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    const QString plain = folder.filePath(QStringLiteral("Plain.mdb"));
    const QString packed = folder.filePath(QStringLiteral("Packed.mdb"));
    if (!GenerateJournal(path, kEntries) || !GenerateJournal(plain, kEntries, Words::Plain) ||
        !PackCopy(plain, packed))
        return 1;
    PrintBreakdown("journal", path);
    PrintBreakdown("plain copy", plain);
    PrintBreakdown("plain copy compressed", packed);
    std::printf("journal over the compressed plain copy: %.2fx (goal: at most 1.1x); "
                "%.1f MB (goal: at most 80 MB)\n",
                FileMB(path) / FileMB(packed), FileMB(path));
    PrintBackup("journal", path, folder);
    PrintBackup("plain copy", plain, folder);
    return 0;
}
