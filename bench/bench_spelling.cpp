// Spelling marks on an entry of 50,000 words (the system's en_US dictionary,
// Debian package hunspell-en-us), in the rich-text box as the Journal tab
// has it. Prints:
// - re-checking the one paragraph a key press changed over checking the
//   whole text (what marking on costs once), and the checker's share of a
//   paragraph's re-check (its words only, without Qt's layout);
// - a key press (a letter typed and taken back) with marks on over the same
//   without them (goal: at most 1.1x), in a text of 500 paragraphs of 100
//   words and in one paragraph of 50,000 words.
#include "bench_support.h"
#include "controls/richtextbox.h"
#include "controls/spelling_highlighter.h"
#include "platform/spell_checker.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWords = 50000;

// Words of the dictionary, used as often as words of a language are (the
// n-th most common about 1/n as often), three in a hundred misspelt.
QStringList MadeUpWords()
{
    QFile dictionary(SpellChecker::kSystemFolder + u"/en_US.dic"_s);
    QStringList vocabulary;
    if (dictionary.open(QIODevice::ReadOnly))
        for (const QByteArray& line : dictionary.readAll().split('\n')) {
            const QString stem = QString::fromUtf8(line.split('/').first());
            if (stem.size() > 1 && std::all_of(stem.begin(), stem.end(),
                                               [](QChar c) { return c >= u'a' && c <= u'z'; }))
                vocabulary.append(stem);
        }
    std::mt19937 random(20);
    std::shuffle(vocabulary.begin(), vocabulary.end(), random);
    vocabulary = vocabulary.mid(0, 8000);
    std::vector<double> weights;
    for (qsizetype rank = 1; rank <= vocabulary.size(); ++rank)
        weights.push_back(1.0 / double(rank));
    std::discrete_distribution<qsizetype> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> percent(0, 99);
    QStringList words;
    for (int i = 0; i < kWords && !vocabulary.isEmpty(); ++i) {
        QString word = vocabulary[pick(random)];
        if (percent(random) < 3 && word.size() > 3)
            std::swap(word[1], word[2]);
        words.append(word);
    }
    return words;
}

// The box with the text, its caret in the middle of its middle paragraph.
struct Desk {
    RichTextBox box;
    SpellingHighlighter* marks;
    explicit Desk(int wordsPerParagraph) : marks(new SpellingHighlighter(&box))
    {
        static const QStringList words = MadeUpWords();
        QStringList paragraphs;
        for (qsizetype i = 0; i < words.size(); i += wordsPerParagraph)
            paragraphs.append(words.mid(i, wordsPerParagraph).join(u' '));
        box.resize(705, 225);
        box.show();
        box.setTextRTF(paragraphs.join(u"\r\n"_s));
        // What Qt lays out of a shown text while the window is idle, done now.
        box.document()->documentLayout()->blockBoundingRect(box.document()->lastBlock());
        const QTextBlock middle = box.document()->findBlockByNumber(int(paragraphs.size() / 2));
        QTextCursor caret(middle);
        caret.setPosition(middle.position() + middle.length() / 2);
        box.setTextCursor(caret);
    }
    void Press(Qt::Key key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
    }
};

bool Checking(benchmark::State& state)
{
    if (SpellChecker::Shared().IsOn())
        return true;
    state.SkipWithError("no en_US dictionary (Debian package hunspell-en-us)");
    return false;
}

void CheckWholeText(benchmark::State& state)
{
    if (!Checking(state))
        return;
    Desk desk(100);
    for (auto _ : state) {
        desk.marks->setMarking(false);
        desk.marks->setMarking(true);
    }
}

void RecheckOneParagraph(benchmark::State& state)
{
    if (!Checking(state))
        return;
    Desk desk(100);
    desk.marks->setMarking(true);
    const QTextBlock block = desk.box.textCursor().block();
    for (auto _ : state)
        desk.marks->rehighlightBlock(block);
}

void CheckParagraphWords(benchmark::State& state)
{
    if (!Checking(state))
        return;
    Desk desk(100);
    const QString text = desk.box.textCursor().block().text();
    for (auto _ : state)
        benchmark::DoNotOptimize(SpellChecker::Shared().Misspelt(text));
}

// A letter typed and taken back, with marks on or off.
void KeyPress(benchmark::State& state, int wordsPerParagraph, bool marks)
{
    if (!Checking(state))
        return;
    Desk desk(wordsPerParagraph);
    desk.marks->setMarking(marks);
    for (auto _ : state) {
        desk.Press(Qt::Key_X, u"x"_s);
        desk.Press(Qt::Key_Backspace, QString());
    }
}

std::string KeyPressName(int wordsPerParagraph, bool marks)
{
    return "KeyPress/" + std::to_string(wordsPerParagraph) + "WordParagraphs/" +
           (marks ? "Marks" : "NoMarks");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);

    QElapsedTimer first;
    first.start();
    if (SpellChecker::Shared().IsOn()) {
        Desk desk(100);
        desk.marks->setMarking(true);
    }
    const double firstCheck = double(first.nsecsElapsed()) / 1e6;

    benchmark::RegisterBenchmark("CheckWholeText", CheckWholeText)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RecheckOneParagraph", RecheckOneParagraph)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CheckParagraphWords", CheckParagraphWords)
        ->Unit(benchmark::kMicrosecond);
    for (const int words : {100, kWords})
        for (const bool marks : {false, true})
            benchmark::RegisterBenchmark(KeyPressName(words, marks).c_str(), KeyPress, words, marks)
                ->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nfirst marking of the text, dictionary read and every word checked afresh "
                "(text made and laid out included): %.0f ms\n",
                firstCheck);
    reporter.PrintRatio("RecheckOneParagraph", "CheckWholeText", "at most 0.01x");
    reporter.PrintRatio("CheckParagraphWords", "RecheckOneParagraph", "none; for reading");
    for (const int words : {100, kWords})
        reporter.PrintRatio(KeyPressName(words, true), KeyPressName(words, false), "at most 1.1x");
    benchmark::Shutdown();
    return 0;
}
