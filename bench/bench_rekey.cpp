// A password change on a person's 100,000 entries (goal: at most 10 s, progress
// heard from the first second on), and sign-in against one password check
// (the confirmation window's), both at the key strength the program wraps with.
#include "bench_support.h"
#include "crypto/sealing.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/sealing_conversion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kUser = 2;

// Sorts the timings and takes the one at index runs / 2, so five runs give the third smallest and
// one slow run can't shift the result. Needs at least one run, since an empty list has no element
// to return.
template <typename Work> double MedianSeconds(Work work, int runs)
{
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    if (!GenerateJournal(path, 100000))
        return 1;
    const auto db = OpenJournal(path, DatabasePassword());

    const double check =
        MedianSeconds([&] { PasswordOpensAccount(*db, kUser, kGeneratedPassword); }, 5);
    const double signIn = MedianSeconds(
        [&] {
            // Each run starts signed out, so opening the key is timed anew; the last run leaves
            // the account signed in for the password change below.
            ForgetSignedInKey();
            UnlockAccount(*db, kUser, kGeneratedPassword);
        },
        5);
    std::printf("one password check %.3f s, sign-in %.3f s: %.2fx (goal: one Argon2id run)\n",
                check, signIn, signIn / check);

    QElapsedTimer timer;
    std::vector<double> heard;
    // Holds references to the timer and the list, and is set before the timer starts so that the
    // first report counts too.
    SetSealingProgress([&](SealingWork, int, int) { heard.push_back(timer.elapsed() / 1000.0); });
    timer.start();
    {
        WriteTransaction change(*db);
        auto key = RekeyAccount(*db, kUser, QStringLiteral("fresh"));
        change.Commit();
        // Read after the commit but before the new key is adopted; the second figure printed runs
        // from the same start and so includes this one.
        const double sealed = timer.elapsed() / 1000.0;
        AdoptAccountKey(*db, std::move(key));
        std::printf("sealed anew %.2f s, with the old copies erased %.2f s (goal: at most 10 s)\n",
                    sealed, timer.elapsed() / 1000.0);
    }
    // The wait for the first report counts as a gap: reports at 0.2, 0.5 and 1.4 s give 0.9. Time
    // after the last report is not counted.
    double longest = heard.empty() ? 0 : heard.front();
    for (size_t i = 1; i < heard.size(); ++i)
        longest = std::max(longest, heard[i] - heard[i - 1]);
    // With no report at all, the first time prints as -1.
    std::printf("progress first heard at %.3f s, %zu times, at most %.3f s apart\n",
                heard.empty() ? -1.0 : heard.front(), heard.size(), longest);
    ForgetSignedInKey();
    return 0;
}
