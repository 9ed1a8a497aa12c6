// Entries whose words are very long, in the rich-text box as the Journal tab
// has it: its size, and spelling marks while an entry is edited (when the
// system's en_US dictionary is there). Prints, against their goals:
// - showing a stored entry (its text set, laid out and painted) of one word
//   of 200,000, 600,000 and 2,000,000 letters, and of one paragraph of
//   200,000 and 2,000,000 characters in short words, each one misspelt
//   (goal: at most 100 ms each);
// - a key press (a letter typed, or taken back) in the middle of such a
//   paragraph, the whole text laid out (goal: at most 16 ms).
#include "controls/richtextbox.h"
#include "controls/spelling_highlighter.h"
#include "platform/spell_checker.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Made { OneWord, ShortWords };

// A paragraph of that many characters: letters without a space, or words of
// five letters.
QString Paragraph(qsizetype characters, Made made)
{
    QString text;
    text.reserve(characters);
    for (qsizetype i = 0; i < characters; ++i)
        text.append(made == Made::ShortWords && i % 6 == 5 ? u' ' : QChar(u'a' + int(i % 26)));
    return text;
}

std::string CaseName(const char* what, qsizetype characters, Made made)
{
    return std::string(what) + "/" + std::to_string(characters) +
           (made == Made::OneWord ? "OneWord" : "ShortWords");
}

// The Journal tab's box, shown, marking when editing.
struct Desk {
    RichTextBox box;
    explicit Desk(bool editing)
    {
        box.resize(705, 225);
        box.show();
        box.setLocked(!editing);
        (new SpellingHighlighter(&box))->setMarking(editing);
    }
    void Show(const QString& stored)
    {
        box.setTextRTF(stored);
        benchmark::DoNotOptimize(box.grab());
    }
    // What Qt lays out of a shown text while the window is idle, done now.
    void LayOutAll()
    {
        box.document()->documentLayout()->blockBoundingRect(box.document()->lastBlock());
    }
    void Press(Qt::Key key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
        benchmark::DoNotOptimize(box.grab());
    }
};

void ShowEntry(benchmark::State& state, qsizetype characters, Made made)
{
    const QString stored = Paragraph(characters, made);
    Desk desk(false);
    for (auto _ : state) {
        state.PauseTiming();
        desk.box.setTextRTF(QString());
        state.ResumeTiming();
        desk.Show(stored);
    }
}

// Each iteration one key: a letter, then Backspace taking it back.
void KeyPress(benchmark::State& state, qsizetype characters, Made made)
{
    Desk desk(true);
    desk.Show(Paragraph(characters, made));
    desk.LayOutAll();
    desk.box.setSelStart(int(characters / 2));
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            desk.Press(Qt::Key_Backspace, QString());
        else
            desk.Press(Qt::Key_X, u"x"_s);
        typed = !typed;
    }
}

// Keeps each case's mean real time per iteration for the goals.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_ms[run.run_name.function_name] =
                    run.real_accumulated_time / double(run.iterations) * 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintGoal(const std::string& name, double mostMs) const
    {
        const auto found = m_ms.find(name);
        if (found != m_ms.end())
            std::printf("%s: %.1f ms (goal: at most %.0f ms) %s\n", name.c_str(), found->second,
                        mostMs, found->second <= mostMs ? "met" : "NOT MET");
    }

private:
    std::map<std::string, double> m_ms;
};

struct Case {
    qsizetype characters;
    Made made;
};
const Case kCases[] = {{200'000, Made::OneWord},
                       {600'000, Made::OneWord},
                       {2'000'000, Made::OneWord},
                       {200'000, Made::ShortWords},
                       {2'000'000, Made::ShortWords}};
constexpr double kShowGoalMs = 100, kKeyGoalMs = 16;

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (!SpellChecker::Shared().IsOn())
        std::printf("no en_US dictionary (Debian package hunspell-en-us): marks stay off\n");

    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark(CaseName("ShowEntry", c.characters, c.made).c_str(), ShowEntry,
                                     c.characters, c.made)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(CaseName("KeyPress", c.characters, c.made).c_str(), KeyPress,
                                     c.characters, c.made)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }

    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const Case& c : kCases) {
        reporter.PrintGoal(CaseName("ShowEntry", c.characters, c.made), kShowGoalMs);
        reporter.PrintGoal(CaseName("KeyPress", c.characters, c.made), kKeyGoalMs);
    }
    benchmark::Shutdown();
    return 0;
}
