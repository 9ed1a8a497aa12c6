// Row seals on a journal of 100,000 entries of one user:
// - the first sign-in after row seals came, which seals every row as it
//   stands, over one password check;
// - a later sign-in over one password check (the rows are checked off the
//   window's thread: goal as for sign-in, at most 1.2x);
// - that check of every row, until its finding is handed on.
#include "bench_support.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/row_seals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kEntries = 100000;
constexpr qint64 kUser = 2;

template <typename Work> double Seconds(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    if (!GenerateJournal(path, kEntries))
        return 1;
    gDatabasePath = path;
    const auto db = OpenJournal(path, DatabasePassword());
    const double check = Seconds([&] { PasswordOpensAccount(*db, kUser, kGeneratedPassword); });
    const auto signIn = [&] { UnlockAccount(*db, kUser, kGeneratedPassword); };

    // As a journal of the form before row seals was.
    db->ExecuteScript(QStringLiteral(
        "UPDATE Entry SET RowSeal = NULL; UPDATE Person SET RowSeal = NULL; UPDATE Category SET "
        "RowSeal = NULL; DELETE FROM RowSealed;"));
    const double first = Seconds(signIn);
    ForgetSignedInKey();
    const double again = Seconds(signIn);
    const double rows = Seconds(WaitForRowCheck);
    std::printf("first sign-in, every row sealed: %.2f s (%.1fx one password check of %.0f ms)\n",
                first, first / check, check * 1e3);
    std::printf("sign-in: %.3fx one password check (%.0f ms; goal: at most 1.2x)\n", again / check,
                again * 1e3);
    std::printf("check of every row after it: %.0f ms more\n", rows * 1e3);
    ForgetSignedInKey();
    return 0;
}
