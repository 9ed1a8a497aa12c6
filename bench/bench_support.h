#pragma once
#include <QString>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

// A made-up journal of that many entries of one user at path, from the
// journal generator, sealed with the password "password" (or plain, as a
// journal from before, for comparisons); false (and said on stderr) when
// that fails.
inline const QString kGeneratedPassword = QStringLiteral("password");
enum class Words { Sealed, Plain };
bool GenerateJournal(const QString& path, int entries, Words words = Words::Sealed);

// Keeps the mean real and CPU time per iteration of each benchmark, for the
// ratios printed at the end of a run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Ours over the other; nothing when either did not run.
    void PrintRatio(const std::string& ours, const std::string& other, const char* goal) const;

private:
    struct Times {
        double real = 0, cpu = 0;
        int runs = 0;
    };
    std::map<std::string, Times> m_times;
};
