/*
 * Makes the journals the benchmarks run on, by starting a separate generator program, and turns
 * their timings into ratios. A journal is generated straight at the path asked for, or copied
 * there from a kept one. The reporter adds up times while the benchmarks run, so ratios can be
 * printed only after the run.
 */
#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <unistd.h>

namespace {

bool RunGenerator(const QString& path, int entries, Words words)
{
    std::fprintf(stderr, "Generating a journal of %d entries...\n", entries);
    QStringList arguments = {path, QStringLiteral("--users"), QStringLiteral("1"),
                             QStringLiteral("--entries"), QString::number(entries)};
    if (words == Words::Plain)
        arguments << QStringLiteral("--plain");
    // Waits for the generator to end. A failed start or a crash gives a negative result, so it
    // counts as failure as well.
    if (QProcess::execute(QStringLiteral(DAYBROOK_GENERATE), arguments) == 0)
        return true;
    std::fprintf(stderr, "the journal generator failed\n");
    return false;
}

} // namespace

// DAYBROOK_BENCH_JOURNALS=DIR keeps each generated journal there and copies
// it for the next run, which saves minutes when a benchmark is run often.
bool GenerateJournal(const QString& path, int entries, Words words)
{
    const QString kept = qEnvironmentVariable("DAYBROOK_BENCH_JOURNALS");
    if (kept.isEmpty())
        return RunGenerator(path, entries, words);
    // Count and kind make up the name, as in "100-sealed.mdb". A kept file is matched by that name
    // alone and stays in use until someone deletes it.
    const QString copy = QDir(kept).filePath(
        QStringLiteral("%1-%2.mdb")
            .arg(entries)
            .arg(words == Words::Plain ? QStringLiteral("plain") : QStringLiteral("sealed")));
    if (!QFile::exists(copy) && (!QDir().mkpath(kept) || !RunGenerator(copy, entries, words)))
        return false;
    // QFile::copy does not overwrite, so this fails if the path already exists.
    if (!QFile::copy(copy, path))
        return false;
    // On disk before anything is timed, so no writing back of the copy
    // competes with the work measured.
    QFile written(path);
    return written.open(QIODevice::ReadWrite) && ::fsync(written.handle()) == 0;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            // Keyed by the bare function name, without suffixes such as the minimum time.
            // Aggregates are left out so that repetitions aren't counted twice.
            Times& times = m_times[run.run_name.function_name];
            // The accumulated time covers all iterations: 2 s over 100 iterations adds 0.02 s.
            times.real += run.real_accumulated_time / double(run.iterations);
            times.cpu += run.cpu_accumulated_time / double(run.iterations);
            ++times.runs;
        }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::PrintRatio(const std::string& ours, const std::string& other,
                               const char* goal) const
{
    // If either benchmark has no result, for instance because a filter left it out, nothing is
    // printed.
    const auto a = m_times.find(ours), b = m_times.find(other);
    if (a == m_times.end() || b == m_times.end())
        return;
    std::printf("%s / %s: %.3fx real time, %.3fx CPU time (goal: %s)\n", ours.c_str(),
                other.c_str(),
                (a->second.real / a->second.runs) / (b->second.real / b->second.runs),
                (a->second.cpu / a->second.runs) / (b->second.cpu / b->second.runs), goal);
}
