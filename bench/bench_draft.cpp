// Keeping the draft of an entry of 50,000 words, as the Journal tab does
// when typing pauses (its RTF from the text box, the draft serialised and
// sealed, one row written), against one save of the same entry as Save
// Entry writes it (its RTF, reader text, title and text sealed, the row
// read and written back). Prints the ratio (goal: at most 1.5x).
#include "bench_support.h"
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kWords = 50000;
constexpr qint64 kUser = 2;
const QString kTitle = QStringLiteral("A long week at the lake");

// Set by main before the benchmarks run and read by both of them; g_box points to a local of main,
// so it is valid only until main returns.
std::shared_ptr<Connection> g_db;
RichTextBox* g_box = nullptr;
qint64 g_entry = 0;

// Paragraphs of 100 words, every seventh word bold and every eleventh italic.
QString LongRtf()
{
    // The accented words are UTF-8 bytes, hence fromUtf8 below, and make the RTF carry escapes as
    // well as plain letters.
    const char* const words[] = {"morning", "lake",   "swans", "walked",  "quiet",
                                 "letter",  "Kraków", "rain",  "soufflé", "the"};
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < kWords; ++i) {
        const QString word = QString::fromUtf8(words[i % 10]);
        QString escaped;
        for (const QChar c : word)
            escaped +=
                c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1?").arg(int(c.unicode()));
        // The test for seven comes first, so word 0 and multiples of both, such as 77, are bold
        // and not italic.
        if (i % 7 == 0)
            rtf += QStringLiteral("\\b ") + escaped + QStringLiteral("\\b0 ");
        else if (i % 11 == 0)
            rtf += QStringLiteral("\\i ") + escaped + QStringLiteral("\\i0 ");
        else
            rtf += escaped + u' ';
        // Indexes 99, 199 and so on end a paragraph, which gives 500 of them for 50,000 words.
        if (i % 100 == 99)
            rtf += QStringLiteral("\\par\r\n");
    }
    return rtf + QStringLiteral("\\par }");
}

// Reads the RTF out of the box anew on each call, so a benchmark that calls this in its loop pays
// for that as well.
EntryDraft DraftOfBox()
{
    EntryDraft d;
    d.entryId = g_entry;
    d.date = QStringLiteral("3/15/2002");
    d.time = QStringLiteral("2130");
    d.title = kTitle;
    d.rtf = g_box->TextRTF();
    d.personText = QStringLiteral("Mum");
    d.categoryText = QStringLiteral("Holidays");
    return d;
}

// Needs an account already unlocked, since the signed-in key is dereferenced without a check.
void KeepDraftOfEntry(benchmark::State& state)
{
    for (auto _ : state)
        KeepDraft(*g_db, kUser, *SignedInKey(), DraftOfBox(), Now());
}

// What SaveEntry writes for an edited entry.
void SaveEntry(benchmark::State& state)
{
    // Opening and closing the recordset belong to the timed work. Each pass rewrites the same row,
    // so the number of entries stays the same however many iterations run.
    for (auto _ : state) {
        auto rs = Recordset::Open(g_db, QStringLiteral("SELECT * FROM Entry WHERE EntryID=") +
                                            QString::number(g_entry));
        rs->Edit();
        const auto set = [&rs](const char* column, const QVariant& value) {
            rs->Fields(QString::fromLatin1(column)).setValue(value);
        };
        set("EntryDate", QDate(2002, 3, 15));
        set("EntryTime", QStringLiteral("2130"));
        set("EntryTitle", kTitle);
        // Taken from the box inside the loop, as DraftOfBox does, so both sides of the ratio
        // include producing the RTF.
        const QString description = Trim(g_box->TextRTF());
        set("EntryDescription", description);
        set("EntryText", QVariant());
        set("EntryLock", false);
        set("PrivacyID", kUser);
        set("PRating", qint64(5));
        set("ERating", qint64(5));
        set("IRating", qint64(5));
        set("EntryCatID", qint64(0));
        set("EntryPersonID", qint64(0));
        rs->Update();
        rs->Close();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    // Must come before QApplication is constructed, which picks the platform plugin; it replaces
    // any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Daybrook.mdb"));
    if (!GenerateJournal(path, 100))
        return 1;
    g_db = OpenJournal(path, DatabasePassword());
    gDatabasePath = path;
    if (!UnlockAccount(*g_db, kUser, kGeneratedPassword))
        return 1;
    // A widget can only be made once the QApplication exists.
    RichTextBox box;
    box.setTextRTF(LongRtf());
    g_box = &box;
    {
        auto rs = Recordset::Open(g_db, QStringLiteral("SELECT * FROM Entry WHERE EntryID=0"));
        rs->AddNew();
        // Read between AddNew and Update, while the new row is the one being edited; both
        // benchmarks find the entry by this number.
        g_entry = rs->Fields(QStringLiteral("EntryID")).Value().toLongLong();
        rs->Fields(QStringLiteral("PrivacyID")).setValue(kUser);
        rs->Fields(QStringLiteral("EntryDate")).setValue(QDate(2002, 3, 15));
        rs->Fields(QStringLiteral("EntryTitle")).setValue(kTitle);
        rs->Fields(QStringLiteral("EntryDescription")).setValue(box.TextRTF());
        rs->Update();
    }
    std::printf("entry of %d words: %lld characters of RTF\n", kWords,
                static_cast<long long>(box.TextRTF().size()));

    // PrintRatio below is given these same names, so change them together.
    benchmark::RegisterBenchmark("KeepDraft", KeepDraftOfEntry)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveEntry", SaveEntry)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("KeepDraft", "SaveEntry", "at most 1.5x");

    ForgetSignedInKey();
    // As a global, this reference would otherwise last past main, when the application object and
    // the temporary folder are already gone.
    g_db.reset();
    Connection::CloseAll();
    benchmark::Shutdown();
    return 0;
}
