// The Title/Entry search: the trigram index and the reading of every entry
// find the same rows; the index and the reader's texts follow every change
// of the Entry table, whoever makes it.
#include "platform/rich_text.h"
#include "platform/rtf_writer.h"
#include "store/entry_search.h"
#include "store/recordset.h"
#include "store/search_index.h"
#include "store/settings.h"
#include "store/sqlite_db.h"
#include "support/fixture.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

// The raw INSERT in indexFollowsEveryWrite and the bulk INSERT in olderJournalIsPrepared write
// this owner as a literal 2 in their SQL, so a new value here has to be carried over to both.
constexpr qint64 kOwner = 2;
// Owns one row whose title and text would match "andrew" and "band"; if the owner filter in Found
// stopped working, that row would turn up as an extra result.
constexpr qint64 kSomeoneElse = 3;

// Stored as the editor stores it: RTF naming its font, with \par codes.
QString Rtf(const QString& text)
{
    QTextDocument document;
    // The font is set before any text goes in, so that the stored RTF has a font name to carry.
    // The searches for "times", "new roman" and "fonttbl" depend on it: they show that words of
    // the RTF wrapping are not found.
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 10));
    QTextCursor cursor(&document);
    // insertText turns each \n into a paragraph break, so a text of two lines becomes two
    // paragraphs in the RTF.
    cursor.insertText(text);
    return QString::fromLatin1(WriteRtf(document));
}

// Leaves EntryText unset, so a search cannot find the new row by its text until DeriveReaderTexts
// has run. A null rtf stores an entry without any description. Callers use the returned number as
// the EntryID.
qint64 AddEntry(const Fixture& f, qint64 owner, const QString& title, const QVariant& rtf)
{
    return f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                                 "EntryDescription) VALUES (?, '2002-03-01', '1200', ?, ?)"),
                  {owner, title, rtf});
}

// Runs the search condition as a real query over kOwner's entries and returns the matching ids in
// ascending order. The fixed order lets two results, or a result and an expected list, be compared
// directly.
QList<qint64> Found(const Fixture& f, const QString& text, SearchWay way)
{
    const SearchCondition condition = TitleOrTextMatches(*f.db(), text, way);
    // The owner's placeholder stands before those inside condition.sql, so kOwner must also come
    // first in the parameter list; swapping the two would bind the search values to the wrong
    // places.
    const auto rs =
        Recordset::Open(f.db(),
                        QStringLiteral("SELECT EntryID FROM Entry WHERE Entry.PrivacyID=? AND ") +
                            condition.sql + QStringLiteral(" ORDER BY EntryID"),
                        QVariantList{kOwner} + condition.params);
    QList<qint64> ids;
    for (int row = 0; row < rs->RecordCount(); ++row)
        ids << rs->Value(row, 0).toLongLong();
    return ids;
}

// Judges by the SQL that the search builds when no way is asked for: a condition on the index
// contains MATCH, a plain reading of the rows does not. The query itself is not run.
bool UsesIndex(const Fixture& f, const QString& text)
{
    return TitleOrTextMatches(*f.db(), text).sql.contains(QStringLiteral("MATCH"));
}

// Inserting 'integrity-check' into the column named like the table is an FTS5 command and adds no
// row. A failed check comes back as an error code; returning its message instead of a bool lets
// QCOMPARE print what went wrong.
QString IndexCheck(const Fixture& f)
{
    sqlite3* db = f.db()->handle();
    if (sqlite3_exec(db, "INSERT INTO EntrySearch(EntrySearch) VALUES ('integrity-check')", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QStringLiteral("ok");
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The tests that read m_journal
// must therefore stand before indexFollowsEveryWrite, which discards it; the later ones build
// their own Fixture.
class TestEntrySearch : public QObject {
    Q_OBJECT

    // Titles and texts in several alphabets, with the characters a pattern
    // gives a meaning to; one journal for the tests that only read.
    std::unique_ptr<Fixture> m_journal;
    // Ids of kOwner's entries in the order Fill adds them, so m_ids[0] is the lunch with Andrew
    // and m_ids[12] the entry without a text. The other owner's row is left out.
    QList<qint64> m_ids;
    void Fill(const Fixture& f)
    {
        // Fill runs a second time for the journal of indexFollowsEveryWrite; without the clearing,
        // m_ids[0] would still be an id from the first journal.
        m_ids.clear();
        // Each pair is a title and a text. The tests name entries by position, so new ones belong
        // at the end of this list, before the entry without a text; one put in the middle shifts
        // the numbers in findsWhatTheReaderSees_data and the uses of m_ids[0] and m_ids[1]. The
        // escapes are letters whose case pairs lie far apart in Unicode: old Cyrillic forms,
        // Georgian capitals, Cherokee small letters and the Kelvin sign, which folds to k.
        const char16_t* entries[][2] = {
            {u"Lunch with Andrew", u"We met at the band's café.\nPrices: 50% off_now"},
            {u"O'Brien's party", u"ÉCOLE d'été; naïve"},
            {u"Ὀδός ΟΔΟΣ", u"σας"},
            {u"СЛОВО", u"\u1C80\u1C82\u1C83 old letters, and слово"},
            {u"\u1C90\u1C91\u1C92", u"\u10D0\u10D1\u10D2"},
            {u"\u13A0\u13A1 Cherokee", u"\uAB70\uAB71"},
            {u"Party 🎉 time", u"🎉🎉"},
            {u"5\u212A run", u"Kelvin"},
            {u"a*b?c#d[e]f", u"plain"},
            {u"Room 101", u"Tel 555-1234"},
            {u"İstanbul", u"ıi"},
            {u"Nothing much", u"A quiet day."},
        };
        for (const auto& entry : entries)
            m_ids << AddEntry(f, kOwner, QString::fromUtf16(entry[0]),
                              Rtf(QString::fromUtf16(entry[1])));
        // A null description checks that deriving the texts and both ways of searching cope with
        // an entry that has nothing to read.
        m_ids << AddEntry(f, kOwner, QStringLiteral("No text at all"), QVariant());
        AddEntry(f, kSomeoneElse, QStringLiteral("Andrew's own"), Rtf(QStringLiteral("band")));
        // AddEntry stored only the RTF; this fills in the plain texts that the searches read, so
        // it has to come after the last insert.
        DeriveReaderTexts(*f.db());
    }

private slots:
    void initTestCase()
    {
        m_journal = std::make_unique<Fixture>();
        Fill(*m_journal);
    }
    // After a full run the journal has already been discarded and this does nothing; it matters
    // when only some of the tests are run.
    void cleanupTestCase() { m_journal.reset(); }

    void indexAndScanAgree_data()
    {
        QTest::addColumn<QString>("text");
        // Covers the edges where the two ways could part: an empty text, texts under three
        // characters, which a trigram index cannot look up, lone wildcards, open or reversed
        // lists, case pairs in several alphabets, characters outside the 16-bit range and words
        // found only in the RTF codes. Line breaks are shown as | in the row names to keep the
        // test output on one line.
        for (const char16_t* text : {u"",
                                     u"*",
                                     u"?",
                                     u"and",
                                     u"AND",
                                     u"andrew",
                                     u"band",
                                     u"café",
                                     u"CAFÉ",
                                     u"50%",
                                     u"%",
                                     u"off_now",
                                     u"_",
                                     u"o'brien",
                                     u"'",
                                     u"école",
                                     u"ÉTÉ",
                                     u"d'été; na",
                                     u"σας",
                                     u"ΣΑΣ",
                                     u"οδος",
                                     u"слово",
                                     u"СЛОВО",
                                     u"\u1C80\u1C82\u1C83",
                                     u"вос",
                                     u"во",
                                     u"ᲐᲑᲒ",
                                     u"აბგ",
                                     u"ბგ",
                                     u"\uAB70\uAB71",
                                     u"\u13A0\u13A1 che",
                                     u"🎉",
                                     u"🎉 t",
                                     u"🎉🎉",
                                     u"k",
                                     u"5k r",
                                     u"kelvin",
                                     u"a[*]b",
                                     u"[?]c#",
                                     u"#d",
                                     u"[e]",
                                     u"a*b",
                                     u"l?nch",
                                     u"r??m",
                                     u"[a-c]nd",
                                     u"[!a]nd",
                                     u"a[]nd",
                                     u"a[]]",
                                     u"[z-a]",
                                     u"[",
                                     u"par",
                                     u"times",
                                     u"fonttbl",
                                     u"new roman",
                                     u"İst",
                                     u"ist",
                                     u"ıi",
                                     u"1234",
                                     u"55#-",
                                     u"5*4",
                                     u"Prices: 50",
                                     u"café.\r\nPrices",
                                     u"quiet day",
                                     u"????????????????????????????????????????????????"})
            QTest::newRow(
                qPrintable(QString::fromUtf16(text).replace(u'\r', u'|').replace(u'\n', u'|')))
                << QString::fromUtf16(text);
    }
    void indexAndScanAgree()
    {
        QFETCH(QString, text);
        const Fixture& f = *m_journal;
        // Only the agreement is checked here, not which rows are right; findsWhatTheReaderSees
        // pins down the rows themselves.
        QCOMPARE(Found(f, text, SearchWay::Indexed), Found(f, text, SearchWay::Scanned));
    }

    // What the reader sees is searched: not the RTF's font, codes or
    // colours; every alphabet without regard to case.
    void findsWhatTheReaderSees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("entries"); // positions in Fill's list
        // Whether the search, left to choose its way, is expected to use the index.
        QTest::addColumn<bool>("indexed");
        // Entry 0 has it inside "Andrew" and "band's", entry 3 as a word of its own.
        QTest::newRow("inside words") << "and" << QList<int>{0, 3} << true;
        QTest::newRow("a word") << "ANDREW" << QList<int>{0} << true;
        QTest::newRow("the font") << "Times New Roman" << QList<int>{} << true;
        // Matches "party" in the titles of entries 1 and 6. Entry 0 has two paragraphs and so \par
        // codes in its RTF, yet must not appear.
        QTest::newRow("RTF codes") << "par" << QList<int>{1, 6} << true;
        QTest::newRow("fonttbl") << "fonttbl" << QList<int>{} << true;
        QTest::newRow("% and _ are plain") << "50% off_" << QList<int>{0} << true;
        QTest::newRow("apostrophes") << "o'brien's" << QList<int>{1} << true;
        QTest::newRow("newer Cyrillic letters") << "СЛОВ" << QList<int>{3} << true;
        QTest::newRow("Georgian in two cases") << "აბგ" << QList<int>{4} << true;
        // Two letters are too few for a trigram, so the rows are read instead; the entry is found
        // all the same, even when the indexed way is asked for.
        QTest::newRow("Cherokee in two cases") << "\uAB70\uAB71" << QList<int>{5} << false;
        // In "Lunch with Andrew" the ? stands for "u" and the * for " with An".
        QTest::newRow("wildcards") << "l?nch*drew" << QList<int>{0} << true;
        // A wildcard inside brackets stands for itself, so this looks for the plain characters *b?
        // and finds them in "a*b?c#d[e]f".
        QTest::newRow("lists of one letter") << "[*]b[?]" << QList<int>{8} << true;
        // Fill wrote this text with a bare \n; the reader's text has \r\n between paragraphs, and
        // that is what the search has to match.
        QTest::newRow("lines") << "café.\r\nPrices" << QList<int>{0} << true;
        // A range that runs backwards cannot be read as a pattern: it finds nothing, raises no
        // error and does not use the index.
        QTest::newRow("unreadable") << "[z-a]" << QList<int>{} << false;
    }
    void findsWhatTheReaderSees()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, entries);
        QFETCH(bool, indexed);
        const Fixture& f = *m_journal;
        // Found sorts by EntryID, so the positions in each data row must be listed in ascending
        // order to compare equal.
        QList<qint64> expected;
        for (const int e : entries)
            expected << m_ids[e];
        QCOMPARE(Found(f, text, SearchWay::Indexed), expected);
        QCOMPARE(UsesIndex(f, text), indexed);
    }

    // Writes by any SQLite, without the program's functions, keep the index
    // right: a change, a deletion, a new row. (A journal of its own from here on.)
    void indexFollowsEveryWrite()
    {
        m_journal.reset();
        Fixture f;
        Fill(f);
        sqlite3* raw = nullptr;
        // A second connection, opened directly through SQLite, stands in for another program.
        // Without the CREATE flag a wrong path fails here instead of making an empty file.
        QCOMPARE(sqlite3_open_v2(f.journalPath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        // The tables' own text order is the program's; its LIKE is gone.
        RegisterJetFunctions(raw);
        // Null for all the callbacks removes the two-argument like from this connection, so a
        // trigger that relied on it would make the writes below fail.
        sqlite3_create_function(raw, "like", 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
        // Returns "ok" or SQLite's message, so a failing statement shows its reason in the
        // comparison. The message is allocated by SQLite: it is copied first and then released
        // with sqlite3_free, which accepts null.
        const auto run = [raw](const QString& sql) {
            char* error = nullptr;
            const int rc = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error);
            const QString message = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            return rc == SQLITE_OK ? QStringLiteral("ok") : message;
        };
        QCOMPARE(run(QStringLiteral("UPDATE Entry SET EntryTitle = 'Supper with Bert' "
                                    "WHERE EntryID = %1")
                         .arg(m_ids[0])),
                 QStringLiteral("ok"));
        QCOMPARE(run(QStringLiteral("DELETE FROM Entry WHERE EntryID = %1").arg(m_ids[1])),
                 QStringLiteral("ok"));
        // Gives EntryText directly and no RTF, so the index has to take the words from that column
        // without any deriving.
        QCOMPARE(run(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryText) "
                                    "VALUES (2, 'Added elsewhere', 'about Andrew')")),
                 QStringLiteral("ok"));
        sqlite3_close(raw);

        // The old title's words must have left the index along with the title; the next line
        // checks that the new ones came in.
        QCOMPARE(Found(f, QStringLiteral("lunch with"), SearchWay::Indexed), QList<qint64>{});
        QCOMPARE(Found(f, QStringLiteral("bert"), SearchWay::Indexed), QList<qint64>{m_ids[0]});
        QCOMPARE(Found(f, QStringLiteral("brien"), SearchWay::Indexed), QList<qint64>{});
        // Just the row added from outside: entry 0 lost the name with its title, and "Andrew's
        // own" belongs to the other owner. The new row's id is not known here, so the rows are
        // counted.
        QCOMPARE(Found(f, QStringLiteral("andrew"), SearchWay::Indexed).size(), 1);
        QCOMPARE(IndexCheck(f), QStringLiteral("ok"));
    }

    // A journal from before the search kept plain texts: opening it adds the
    // column and the index and derives every text, telling its progress.
    void olderJournalIsPrepared()
    {
        Fixture f;
        const qint64 entry =
            AddEntry(f, kOwner, QStringLiteral("Old"), Rtf(QStringLiteral("a hidden word")));
        // The order matters: SQLite refuses to drop a column that a trigger or an index still
        // uses, so EntryText goes last.
        for (const char* sql :
             {"DROP TRIGGER EntrySearchAdd", "DROP TRIGGER EntrySearchRemove",
              "DROP TRIGGER EntrySearchChange", "DROP TABLE EntrySearch",
              "DROP INDEX EntryTextMissing", "ALTER TABLE Entry DROP COLUMN EntryText"})
            f.Exec(QString::fromLatin1(sql));
        // Enough that the index is made afresh after the texts.
        f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryDescription) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 2100) SELECT 2, 'More', ? FROM n"),
               {Rtf(QStringLiteral("more text"))});
        // Closing the connections makes the next f.db() open the journal anew, and it is on
        // opening that the preparation runs.
        Connection::CloseAll();

        QList<QPair<int, int>> heard;
        SetSearchPreparationProgress([&](int done, int total) { heard << qMakePair(done, total); });
        // Called for its effect alone: opening the journal adds the column and the index and
        // reports progress to the function set above.
        f.db();
        // The function holds a reference to the local list heard, so it has to be taken away
        // before this test returns.
        SetSearchPreparationProgress({});
        QVERIFY(heard.size() >= 2);
        // One old entry and 2100 bulk rows make 2101 texts, and the index counts as one more step:
        // 2102. Changing the number of bulk rows changes this figure and the 2101 below.
        QCOMPARE(heard.last(), qMakePair(2102, 2102)); // the texts, then the index
        // The planner knows how many entries there are.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 "
                                         "WHERE tbl = 'Entry'")),
                 QVariant(qlonglong(2101)));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT EntryText FROM Entry WHERE EntryID = ?"), {entry}),
                 QVariant(QStringLiteral("a hidden word")));
        QVERIFY(UsesIndex(f, QStringLiteral("hidden")));
        QCOMPARE(Found(f, QStringLiteral("hidden"), SearchWay::Indexed), QList<qint64>{entry});
        QCOMPARE(IndexCheck(f), QStringLiteral("ok"));
    }

    // Rows written without the reader's text (by another tool) get it before
    // a search.
    void missingTextsAreDerived()
    {
        Fixture f;
        const qint64 entry =
            AddEntry(f, kOwner, QStringLiteral("Later"), Rtf(QStringLiteral("Line one\nLine two")));
        // An invalid value means the column is NULL, which shows that the text found further down
        // comes from DeriveReaderTexts and not from the insert.
        QVERIFY(!f.Scalar(QStringLiteral("SELECT EntryText FROM Entry WHERE EntryID = ?"), {entry})
                     .isValid());
        DeriveReaderTexts(*f.db());
        QCOMPARE(f.Scalar(QStringLiteral("SELECT EntryText FROM Entry WHERE EntryID = ?"), {entry}),
                 QVariant(QStringLiteral("Line one\r\nLine two")));
        // The searched text runs across the line break, from "one" into the next "Line", and
        // differs from it in case.
        QCOMPARE(Found(f, QStringLiteral("one\r\nline"), SearchWay::Indexed), QList<qint64>{entry});
        // A string that is not RTF keeps its words; only its line breaks are brought to \r\n.
        QCOMPARE(ReaderText(QStringLiteral("plain\ntext")), QStringLiteral("plain\r\ntext"));
    }
};

QTEST_MAIN(TestEntrySearch)
#include "test_entry_search.moc"
