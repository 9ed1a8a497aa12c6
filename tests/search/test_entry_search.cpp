// The Title/Entry search over the signed-in person's texts opened in memory
// finds the same rows as SQL's LIKE over a plain copy of the same journal;
// the texts follow every change of the Entry table, whoever makes it.
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "formats/rtf_writer.h"
#include "formats/stored_text.h"
#include "journal_file/deletion.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/sealing_conversion.h"
#include "search/entry_search.h"
#include "search/opened_texts.h"
#include "search/word_index.h"
#include "support/fixture.h"
#include "support/search_listing.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr qint64 kOwner = 2;
constexpr qint64 kSomeoneElse = 3;
const QString kPassword = QStringLiteral("pw");

// Stored as the editor stores it: RTF naming its font, with \par codes.
QString Rtf(const QString& text)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 10));
    QTextCursor cursor(&document);
    cursor.insertText(text);
    return QString::fromLatin1(WriteRtf(document));
}

// Written plain, as a journal from before or another tool writes.
qint64 AddEntry(const Fixture& f, qint64 owner, const QString& title, const QVariant& rtf)
{
    const QVariant reader = rtf.isValid() ? QVariant(ReaderText(rtf.toString())) : QVariant();
    return f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                                 "EntryDescription, EntryText) VALUES (?, '2002-03-01', '1200', "
                                 "?, ?, ?)"),
                  {owner, title, rtf, reader});
}

// The owner's entries "Day 1" to "Day count", written plain, each with text.
void AddDays(const Fixture& f, int count, const QString& text)
{
    f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryText) WITH RECURSIVE "
                          "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT ?, "
                          "'Day ' || i, ? FROM n"),
           {count, kOwner, text});
}

// What the program finds: the sealed journal, the texts in memory.
QList<qint64> Found(const Fixture& f, const QString& text, qint64 owner = kOwner)
{
    return Ids(SearchListing(f, owner, text));
}

// What Jet's LIKE finds in SQL over the plain copy.
QList<qint64> FoundInPlainCopy(const std::shared_ptr<Connection>& plain, const QString& text)
{
    const QString pattern = u'*' + text + u'*';
    return Ids(Recordset::Open(plain,
                               QStringLiteral("SELECT EntryID FROM Entry WHERE Entry.PrivacyID=? "
                                              "AND (EntryTitle LIKE ? OR EntryText LIKE ?) "
                                              "ORDER BY EntryID"),
                               {kOwner, pattern, pattern}));
}

// What a search finds from the word index, as before the texts are open.
std::optional<QList<qint64>> FoundByIndex(const Fixture& f, const QString& text)
{
    const auto found = EntriesFoundByWordIndex(f.db()->handle(), u'*' + text + u'*');
    if (!found)
        return std::nullopt;
    return QList<qint64>(found->ids.begin(), found->ids.end());
}

// Patterns in several alphabets, with the characters Jet gives a meaning to.
void Patterns()
{
    QTest::addColumn<QString>("text");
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

} // namespace

class TestEntrySearch : public QObject {
    Q_OBJECT

    // Titles and texts in several alphabets, with the characters a pattern
    // gives a meaning to; one journal for the tests that only read, beside a
    // plain copy of it made before its owner signed in.
    std::unique_ptr<Fixture> m_journal;
    QTemporaryDir m_copyFolder;
    std::shared_ptr<Connection> m_plain;
    QList<qint64> m_ids;
    void Fill(const Fixture& f)
    {
        m_ids.clear();
        f.AddUser(QStringLiteral("Owner"), kPassword);
        f.AddUser(QStringLiteral("Someone"), kPassword);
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
        m_ids << AddEntry(f, kOwner, QStringLiteral("No text at all"), QVariant());
        AddEntry(f, kSomeoneElse, QStringLiteral("Andrew's own"), Rtf(QStringLiteral("band")));
        // Enough entries besides that a search finding a few of them looks
        // those up by their IDs, and one finding many asks every entry; no
        // letters in them, so the word index still answers every pattern.
        f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                              "EntryText) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                              "FROM n WHERE i < 240) SELECT 2, '2002-04-01', '0900', '' || i, "
                              "'12:00' FROM n"));
    }

private slots:
    void initTestCase()
    {
        m_journal = std::make_unique<Fixture>();
        Fill(*m_journal);
        const QString copy = m_copyFolder.filePath(QStringLiteral("Plain.mdb"));
        m_journal->Exec(QStringLiteral("VACUUM INTO ?"), {copy});
        m_plain = OpenJournal(copy, DatabasePassword());
        m_journal->Unlock(kOwner, kPassword);
        QVERIFY(IndexAccountWords(m_journal->journalPath(), kOwner, *SignedInKey()));
        QCOMPARE(m_journal->Scalar(QStringLiteral("SELECT count(*) FROM Entry WHERE PrivacyID = 2 "
                                                  "AND typeof(EntryTitle) <> 'blob'")),
                 QVariant(qlonglong(0)));
    }
    void cleanupTestCase()
    {
        m_plain.reset();
        m_journal.reset();
    }

    void memoryAndSqlAgree_data() { Patterns(); }
    void memoryAndSqlAgree()
    {
        QFETCH(QString, text);
        QCOMPARE(Found(*m_journal, text), FoundInPlainCopy(m_plain, text));
    }

    // Show All reads the list from its index alone, never each entry's row.
    void showAllReadsTheListsIndexAlone()
    {
        const SearchCondition all = TitleOrTextMatches(*m_journal->db(), QString());
        const auto plan = Recordset::Open(
            m_journal->db(), QStringLiteral("EXPLAIN QUERY PLAN ") +
                                 LookupListStatement(kOwner, all.namesFewEntries) + all.sql);
        QStringList steps;
        for (int row = 0; row < plan->RecordCount(); ++row)
            steps << plan->Value(row, 3).toString();
        QVERIFY2(!steps.filter(QStringLiteral("SEARCH Entry USING COVERING INDEX")).isEmpty(),
                 qPrintable(steps.join(u'\n')));
    }

    // A search made while the texts are still opening answers from the word
    // index the same as LIKE over the plain copy, wherever the index answers.
    void indexAndSqlAgree_data() { Patterns(); }
    void indexAndSqlAgree()
    {
        QFETCH(QString, text);
        const auto found = FoundByIndex(*m_journal, text);
        if (found)
            QCOMPARE(*found, FoundInPlainCopy(m_plain, text));
        else
            QVERIFY(WordParts(text.toUtf8()).empty() || text.contains(u'['));
    }

    // What the reader sees is searched: not the RTF's font, codes or
    // colours; every alphabet without regard to case.
    void findsWhatTheReaderSees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("entries"); // positions in Fill's list
        QTest::newRow("inside words") << "and" << QList<int>{0, 3};
        QTest::newRow("a word") << "ANDREW" << QList<int>{0};
        QTest::newRow("the font") << "Times New Roman" << QList<int>{};
        QTest::newRow("RTF codes") << "par" << QList<int>{1, 6};
        QTest::newRow("fonttbl") << "fonttbl" << QList<int>{};
        QTest::newRow("% and _ are plain") << "50% off_" << QList<int>{0};
        QTest::newRow("apostrophes") << "o'brien's" << QList<int>{1};
        QTest::newRow("newer Cyrillic letters") << "СЛОВ" << QList<int>{3};
        QTest::newRow("Georgian in two cases") << "აბგ" << QList<int>{4};
        QTest::newRow("Cherokee in two cases") << "\uAB70\uAB71" << QList<int>{5};
        QTest::newRow("wildcards") << "l?nch*drew" << QList<int>{0};
        QTest::newRow("lists of one letter") << "[*]b[?]" << QList<int>{8};
        QTest::newRow("lines") << "café.\r\nPrices" << QList<int>{0};
        QTest::newRow("unreadable") << "[z-a]" << QList<int>{};
    }
    void findsWhatTheReaderSees()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, entries);
        QList<qint64> expected;
        for (const int e : entries)
            expected << m_ids[e];
        QCOMPARE(Found(*m_journal, text), expected);
    }

    // Writes by any SQLite, without the program's functions or its key, are
    // searched as the entries now stand: a text changed (its old reader text
    // no longer counts), a deletion, a new row; and a save of the program's.
    // (A journal of its own from here on.)
    void textsFollowEveryWrite()
    {
        m_plain.reset();
        m_journal.reset();
        Fixture f;
        Fill(f);
        f.Unlock(kOwner, kPassword);
        QCOMPARE(Found(f, QStringLiteral("andrew")), QList<qint64>{m_ids[0]});
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(f.journalPath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        const auto run = [raw](const QString& sql, const QString& value = QString()) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &stmt, nullptr);
            const QByteArray utf8 = value.toUtf8();
            if (!value.isNull())
                sqlite3_bind_text(stmt, 1, utf8.constData(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(stmt);
            sqlite3_finalize(stmt);
            return rc == SQLITE_DONE ? QStringLiteral("ok")
                                     : QString::fromUtf8(sqlite3_errmsg(raw));
        };
        QCOMPARE(run(QStringLiteral("UPDATE Entry SET EntryDescription = ? WHERE EntryID = %1")
                         .arg(m_ids[0]),
                     Rtf(QStringLiteral("Supper with Bert"))),
                 QStringLiteral("ok"));
        QCOMPARE(run(QStringLiteral("DELETE FROM Entry WHERE EntryID = %1").arg(m_ids[1])),
                 QStringLiteral("ok"));
        QCOMPARE(run(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryText) "
                                    "VALUES (2, 'Added elsewhere', 'about Andrew')")),
                 QStringLiteral("ok"));
        sqlite3_close(raw);

        QCOMPARE(Found(f, QStringLiteral("band's café")), QList<qint64>{});
        QCOMPARE(Found(f, QStringLiteral("bert")), QList<qint64>{m_ids[0]});
        QCOMPARE(Found(f, QStringLiteral("brien")), QList<qint64>{});
        QCOMPARE(Found(f, QStringLiteral("andrew")).size(), 2); // a title, a new row

        // The program's own save is searched at once, also by a list whose
        // statement was chosen before it.
        const auto listed = SearchListing(f, kOwner, QStringLiteral("kingfisher"));
        QCOMPARE(Ids(listed), QList<qint64>{});
        auto rs = Recordset::Open(f.db(), QStringLiteral("SELECT * FROM Entry WHERE EntryID = ?"),
                                  {m_ids[2]});
        rs->Edit();
        rs->Fields(QStringLiteral("EntryText")).setValue(QStringLiteral("a kingfisher"));
        rs->Update();
        QCOMPARE(Found(f, QStringLiteral("kingfisher")), QList<qint64>{m_ids[2]});
        listed->Requery();
        QCOMPARE(Ids(listed), QList<qint64>{m_ids[2]});

        // Saved again and again, the old texts outgrow the live ones and are
        // dropped from memory; every entry is still found by its words now.
        const QString filler = QStringLiteral(" and the long walk home").repeated(200);
        for (int round = 1; round <= 8; ++round) {
            rs->Edit();
            rs->Fields(QStringLiteral("EntryText"))
                .setValue(QStringLiteral("round%1").arg(round) + filler);
            rs->Update();
            QCOMPARE(Found(f, QStringLiteral("round%1").arg(round)), QList<qint64>{m_ids[2]});
            QCOMPARE(Found(f, QStringLiteral("round%1").arg(round - 1)), QList<qint64>{});
            QCOMPARE(Found(f, QStringLiteral("andrew")).size(), 2);
        }

        // The plain words another tool wrote are sealed at the next sign-in.
        ForgetSignedInKey();
        f.Unlock(kOwner, kPassword);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM Entry WHERE PrivacyID = 2 AND "
                                         "(typeof(EntryTitle) = 'text' OR typeof(EntryText) = "
                                         "'text' OR typeof(EntryDescription) = 'text')")),
                 QVariant(qlonglong(0)));
        QVERIFY(!f.FilesContain("Supper with Bert"));
        QCOMPARE(Found(f, QStringLiteral("bert")), QList<qint64>{m_ids[0]});
        QCOMPARE(Found(f, QStringLiteral("andrew")).size(), 2);

        // The next person to sign in finds their own entries for the same words.
        ForgetSignedInKey();
        f.Unlock(kSomeoneElse, kPassword);
        QCOMPARE(Found(f, QStringLiteral("andrew"), kSomeoneElse).size(), 1);
        QCOMPARE(Found(f, QStringLiteral("bert"), kSomeoneElse), QList<qint64>{});
    }

    // The index tells the entries as they stood when it was written; what
    // any tool wrote since is read as it now stands. A part of the index
    // that does not open leaves the search to the texts in memory; the
    // index goes with its account and holds no word in the clear.
    void indexFollowsWritesSinceIt()
    {
        Fixture f;
        Fill(f);
        f.Unlock(kOwner, kPassword);
        QVERIFY(IndexAccountWords(f.journalPath(), kOwner, *SignedInKey()));
        QVERIFY(f.Scalar(QStringLiteral("SELECT count(*) FROM EntryWords WHERE PrivacyID = 2"))
                    .toLongLong() >= 2);
        QVERIFY(!f.FilesContain("kelvin"));
        QVERIFY(!f.FilesContain("andrew"));

        f.Exec(QStringLiteral("UPDATE Entry SET EntryDescription = ? WHERE EntryID = ?"),
               {Rtf(QStringLiteral("Supper with Bert")), m_ids[0]});
        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {m_ids[1]});
        const qint64 added =
            f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryText) VALUES "
                                  "(2, 'Added elsewhere', 'about Andrew')"));
        const struct {
            const char* text;
            QList<qint64> ids;
        } cases[] = {
            {"bert", {m_ids[0]}},          {"band", {}},           {"brien", {}},
            {"andrew", {m_ids[0], added}}, {"with a", {m_ids[0]}}, {"band's café", {}},
            {"kelvin", {m_ids[7]}},
        };
        for (const auto& c : cases) {
            const QString text = QString::fromUtf8(c.text);
            const auto found = FoundByIndex(f, text);
            QVERIFY(found);
            QCOMPARE(*found, c.ids);
            QCOMPARE(Found(f, text), c.ids);
        }

        // A part of another build of the index, put in place of this one's.
        const QVariant oldPart = f.Scalar(
            QStringLiteral("SELECT Words FROM EntryWords WHERE PrivacyID = 2 AND Part = 1"));
        QVERIFY(IndexAccountWords(f.journalPath(), kOwner, *SignedInKey()));
        f.Exec(QStringLiteral("UPDATE EntryWords SET Words = ? WHERE PrivacyID = 2 AND Part = 1"),
               {oldPart});
        QVERIFY(!FoundByIndex(f, QStringLiteral("kelvin")));
        QCOMPARE(Found(f, QStringLiteral("kelvin")), QList<qint64>{m_ids[7]});

        DeleteAccount(*f.db(), kOwner);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM EntryWords")),
                 QVariant(qlonglong(0)));
    }

    // A journal of some size is indexed once its texts are open, and again
    // when many entries were written since.
    void aLargeJournalIsIndexed()
    {
        Fixture f;
        f.AddUser(QStringLiteral("Owner"), kPassword);
        AddDays(f, 5000, QStringLiteral("a walk by the river"));
        const QString stamp = QStringLiteral(
            "SELECT group_concat(length(Words)) FROM EntryWords WHERE PrivacyID = 2");
        f.Unlock(kOwner, kPassword);
        QCOMPARE(Found(f, QStringLiteral("river")).size(), 5000);
        const QVariant first = f.Scalar(stamp);
        QVERIFY(!first.isNull());
        QCOMPARE(FoundByIndex(f, QStringLiteral("day 4999"))->size(), 1);

        AddDays(f, 200, QStringLiteral("a swim in the lake"));
        ForgetSignedInKey();
        f.Unlock(kOwner, kPassword);
        Found(f, QStringLiteral(".")); // no letter to look up: waits for the texts to open
        QCOMPARE(Found(f, QStringLiteral("lake")).size(), 200);
        QVERIFY(f.Scalar(stamp) != first);
        QCOMPARE(FoundByIndex(f, QStringLiteral("swim"))->size(), 200);
    }

    // A run of several words is looked up by each of them: the entries with
    // every word are read, not all those with its commonest word.
    void aPhraseIsLookedUpByEachWord()
    {
        Fixture f;
        f.AddUser(QStringLiteral("Owner"), kPassword);
        AddDays(f, 200, QStringLiteral("a cup of tea"));
        AddDays(f, 200, QStringLiteral("the dog"));
        const qint64 phrase =
            AddEntry(f, kOwner, QStringLiteral("Most"), Rtf(QStringLiteral("most of the time")));
        const qint64 end =
            AddEntry(f, kOwner, QStringLiteral("End"), Rtf(QStringLiteral("the end of it")));
        f.Unlock(kOwner, kPassword);
        QVERIFY(IndexAccountWords(f.journalPath(), kOwner, *SignedInKey()));
        const struct {
            const char* text;
            QList<qint64> ids;
        } cases[] = {
            {"of the", {phrase}},
            {"t of th", {phrase}},
            {"of*the", {phrase}},
            {"the end of", {end}},
        };
        for (const auto& c : cases) {
            const auto found = FoundByIndex(f, QString::fromUtf8(c.text));
            QVERIFY2(found, c.text);
            QCOMPARE(*found, c.ids);
        }
    }

    // Right after sign-in, while the texts open, a search for words in most
    // entries finds what it finds once they are open, entries written since
    // the index included.
    void aCommonPhraseWhileTheTextsOpen()
    {
        Fixture f;
        f.AddUser(QStringLiteral("Owner"), kPassword);
        f.Exec(QStringLiteral(
            "INSERT INTO Entry(PrivacyID, EntryTitle, EntryText) WITH RECURSIVE n(i) AS (SELECT 1 "
            "UNION ALL SELECT i + 1 FROM n WHERE i < 6000) SELECT 2, 'Day ' || i, CASE i % 3 "
            "WHEN 0 THEN 'one of the days' WHEN 1 THEN 'the end of it' ELSE 'of course' END "
            "FROM n"));
        const qint64 first =
            f.Scalar(QStringLiteral("SELECT min(EntryID) FROM Entry WHERE PrivacyID = 2"))
                .toLongLong();
        const auto day = [first](qint64 i) { return first + i - 1; };
        f.Unlock(kOwner, kPassword);
        Found(f, QStringLiteral(".")); // the texts open and are indexed
        f.Exec(QStringLiteral("UPDATE Entry SET EntryText = 'all of the rest' WHERE EntryID = ?"),
               {day(2)});
        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID = ?"), {day(3)});
        const qint64 added = f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, "
                                                   "EntryText) VALUES (2, 'New', 'of the same')"));
        QList<qint64> expected{day(2)};
        for (qint64 i = 6; i <= 6000; i += 3)
            expected << day(i);
        expected << added;

        ForgetSignedInKey();
        f.Unlock(kOwner, kPassword);
        QCOMPARE(Found(f, QStringLiteral("of the")), expected);
        QCOMPARE(Found(f, QStringLiteral("of  the")), QList<qint64>{});
        QCOMPARE(Found(f, QStringLiteral("of the")), expected);
    }

    // The Lookup list of a search, in its order and read through block by
    // block, is a plain scan's: for a word in a few entries (more than a
    // block of them), a rare one, a phrase and a word in every entry.
    void theListIsAPlainScans()
    {
        Fixture f;
        f.AddUser(QStringLiteral("Owner"), kPassword);
        f.Exec(QStringLiteral(
            "INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, EntryText) WITH "
            "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) SELECT 2, "
            "date('2000-01-01', '+' || (i * 7919 % 6000) || ' days'), printf('%04d', i * 37 % "
            "2400), 'Day ' || i, CASE WHEN i % 1000 = 0 THEN 'to Kraków' WHEN i % 20 = 0 THEN 'a "
            "birthday' WHEN i % 50 = 7 THEN 'one of the days' ELSE 'rain' END FROM n"));
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("Plain.mdb"));
        f.Exec(QStringLiteral("VACUUM INTO ?"), {copy});
        const auto plain = OpenJournal(copy, DatabasePassword());
        f.Unlock(kOwner, kPassword);
        const QString order = QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC");
        for (const char* word : {"birthday", "kraków", "of the", "day"}) {
            const QString text = QString::fromUtf8(word);
            const SearchCondition condition = TitleOrTextMatches(*f.db(), text);
            const auto listed = Recordset::Open(
                f.db(),
                LookupListStatement(kOwner, condition.namesFewEntries) + condition.sql + order,
                condition.params);
            const QString pattern = u'*' + text + u'*';
            const auto scanned = Recordset::Open(
                plain,
                LookupListStatement(kOwner, false) +
                    QStringLiteral("(EntryTitle LIKE ? OR EntryText LIKE ?)") + order,
                {pattern, pattern});
            QVERIFY2(scanned->RecordCount() > 0, word);
            QCOMPARE(Ids(listed), Ids(scanned));
        }
    }

    // Sealing every entry of a large account from before tells its progress.
    void sealingTellsItsProgress()
    {
        Fixture f;
        f.AddUser(QStringLiteral("Owner"), kPassword);
        f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryDescription) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 600) SELECT 2, 'More', ? FROM n"),
               {Rtf(QStringLiteral("more text"))});
        QList<QPair<int, int>> heard;
        SetSealingProgress(
            [&](SealingWork, int done, int total) { heard << qMakePair(done, total); });
        f.Unlock(kOwner, kPassword);
        SetSealingProgress({});
        QVERIFY(heard.size() >= 2);
        QCOMPARE(heard.last(), qMakePair(600, 600));
        // The reader's texts were derived on the way.
        QCOMPARE(Found(f, QStringLiteral("more text")).size(), 600);
        QCOMPARE(ReaderText(QStringLiteral("plain\ntext")), QStringLiteral("plain\r\ntext"));
    }
};

QTEST_MAIN(TestEntrySearch)
#include "test_entry_search.moc"
