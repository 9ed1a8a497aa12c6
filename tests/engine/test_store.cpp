// The record sets, the Jet dialect and the journal file's protection.
#include "engine/column_sealing.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/jet_like.h"
#include "engine/jet_sql.h"
#include "engine/jet_text.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/schema.h"
#include "journal_file/statements.h"
#include "platform/settings.h"
#include "support/fixture.h"
#include "support/own_connection.h"

#include <QtTest>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Seals Note.Words by reversing it behind a mark; remembers each row seal
// asked for.
class ReversingSealing final : public ColumnSealing {
    // Undoes Seal: takes the mark off and reverses the bytes back. A value without the mark gives
    // nullopt, for which the record set shows UnopenedText().
    class Unreversing final : public SealedColumnReader {
    public:
        // Not bound to a row, in step with the outer class, so Open can ignore the row number it
        // is handed.
        bool IsRowBound() const override { return false; }
        std::optional<QByteArray> Open(qint64, QByteArrayView sealed) override
        {
            if (!sealed.startsWith("sealed:"))
                return std::nullopt;
            // 7 is the length of "sealed:". The check above guarantees that many bytes, which
            // sliced() requires.
            QByteArray text = sealed.sliced(7).toByteArray();
            // Bytes are reversed, not characters. The sealed form of non-ASCII text is therefore
            // no valid UTF-8, but reversing it again restores the text exactly.
            std::reverse(text.begin(), text.end());
            return text;
        }
    };

public:
    bool IsSealedColumn(QStringView table, QStringView column) const override
    {
        // Only this pair is sealed, and the comparison respects case. The columns of the journal's
        // own tables count as plain while this sealing is installed.
        return table == u"Note" && column == u"Words";
    }
    bool IsRowBound(QStringView) const override { return false; }
    std::unique_ptr<SealedColumnReader> Reader(QStringView, QStringView) const override
    {
        return std::make_unique<Unreversing>();
    }
    QString UnopenedText() const override { return QStringLiteral("(unopened)"); }
    // Turns "abc" into "sealed:cba", a form that is easy to tell from plain text in the file and
    // easy to predict in a test.
    QByteArray Seal(QStringView, QStringView, qint64, const QString& text) const override
    {
        QByteArray bytes = text.toUtf8();
        std::reverse(bytes.begin(), bytes.end());
        return "sealed:" + bytes;
    }
    void KeepRowSeal(Connection&, QStringView table, qint64 row) const override
    {
        // Nothing is sealed for the row. The call is only noted, as in "Note:2", so that a test
        // can compare which rows were reported and in what order.
        kept << table.toString() + u':' + QString::number(row);
    }
    // Mutable because KeepRowSeal is const in the interface and still has to add to the list.
    mutable QStringList kept;
};

} // namespace

// Tests the storage engine from the SQL text up to the data control: the translation of Jet
// statements, LIKE and text order, moving, finding and writing in a Recordset, long lists read in
// blocks, sealed columns, and opening the protected file. Each test makes a Fixture of its own, so
// no rows carry over between tests. Expected results come from another way than the record set
// under test, such as an order worked out in C++, a direct statement or a second connection. The
// helpers stand outside the private slots, since Qt Test runs every slot there as a test.
class TestStore : public QObject {
    Q_OBJECT

    std::shared_ptr<Recordset> Open(const Fixture& f, const QString& jet,
                                    const QVariantList& params = {})
    {
        return Recordset::Open(f.db(), jet, params);
    }

    // A list longer than a record set reads at a time: entries of user 2
    // over fifty days, a dozen times of day, so many share a day and a time
    // and the order also rests on their EntryIDs (1000 on). Two entries
    // share each title ("Entry 0" to "Entry 299").
    static constexpr int kLong = 600;
    // Gives the entry numbers in the order the list should have, worked out without SQL. Entries 0
    // and 300 share day 0 and time 0, so for 600 entries the list starts 0, 300, 50, 350. An
    // EntryID is 1000 plus the number found here.
    static std::vector<int> LongListOrder(int count)
    {
        // These two formulas must stay the same as those in the INSERT of AddLongList, or every
        // expected position is wrong.
        const auto date = [](int i) { return i % 50; };
        const auto time = [](int i) { return (i * 7) % 12; };
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return std::make_tuple(date(a), time(a), a) < std::make_tuple(date(b), time(b), b);
        });
        return order;
    }
    static void AddLongList(const Fixture& f, int count)
    {
        // The recursive part counts i from 0 to count - 1, so 600 gives EntryIDs 1000 to 1599.
        // Days run from 2020-01-01 to 2020-02-19, and times are padded to four digits because they
        // are compared as text.
        f.Exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                "INSERT INTO Entry(EntryID, PrivacyID, EntryDate, EntryTime, EntryTitle) SELECT "
                "1000 + i, 2, date('2020-01-01', '+' || (i % 50) || ' days'), printf('%04d', "
                "(i * 7) % 12 * 100), 'Entry ' || (i % 300) FROM n"),
            {count});
    }
    std::shared_ptr<Recordset> OpenLongList(const Fixture& f)
    {
        // The statement is continued with a condition, so 1 = 1 fills that place and lets all its
        // rows through. The order names no EntryID, though the tests expect ties to be settled by
        // it.
        return Open(f, LookupListStatement(2, false) +
                           QStringLiteral("1 = 1 ORDER BY EntryDate ASC, EntryTime ASC"));
    }

private slots:
    void translation_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        // Jet puts the row limit before the columns and SQLite at the end, so the clause has to
        // move behind the ORDER BY.
        QTest::newRow("top") << "SELECT Top 1 a FROM t ORDER BY a"
                             << "SELECT a FROM t ORDER BY a LIMIT 1";
        // Jet's literal has the month first: 3/5/2002 is the fifth of March. The padded year-first
        // form makes text order the same as date order.
        QTest::newRow("date literal") << "WHERE d <=#3/5/2002# AND"
                                      << "WHERE d <='2002-03-05' AND";
        QTest::newRow("booleans") << "Inactive=False OR x=TRUE"
                                  << "Inactive=0 OR x=1";
        // Both kinds of quotes protect their contents: the words, the date and the Top inside stay
        // as typed.
        QTest::newRow("quoted text untouched") << "x='True #1/1/2000# Top 3' AND y=\"False\""
                                               << "x='True #1/1/2000# Top 3' AND y=\"False\"";
        // Keywords count only as whole words, or TrueName would become 1Name and Topic would lose
        // its Top.
        QTest::newRow("words containing keywords") << "TrueName, Topic"
                                                   << "TrueName, Topic";
    }
    void translation()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QCOMPARE(TranslateJet(jet), sqlite);
    }

    void like_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("star") << "Grandma's birthday"
                              << "*birthday*" << true;
        QTest::newRow("star case") << "GRANDMA"
                                   << "*grand*" << true;
        QTest::newRow("star none") << "Picnic"
                                   << "*party*" << false;
        QTest::newRow("question") << "cat"
                                  << "c?t" << true;
        QTest::newRow("question needs one") << "ct"
                                            << "c?t" << false;
        QTest::newRow("digit") << "room 7"
                               << "room #" << true;
        QTest::newRow("digit not letter") << "room x"
                                          << "room #" << false;
        QTest::newRow("list") << "bat"
                              << "[bc]at" << true;
        QTest::newRow("range") << "Dog"
                               << "[a-f]og" << true;
        QTest::newRow("negated") << "bat"
                                 << "[!bc]at" << false;
        QTest::newRow("negated other") << "rat"
                                       << "[!bc]at" << true;
        QTest::newRow("apostrophe") << "O'Brien"
                                    << "O'B*" << true;
        // Case is ignored beyond ASCII too, which SQLite's built-in LIKE does not do by itself.
        QTest::newRow("non-ASCII case") << "ÉCOLE d'été"
                                        << "*école*" << true;
        QTest::newRow("literal star via list") << "a*b"
                                               << "a[*]b" << true;
        // The pattern does not even match a text identical to it, because a list without its ]
        // makes the whole pattern unreadable.
        QTest::newRow("unclosed bracket") << "a[b"
                                          << "a[b" << false;
        QTest::newRow("empty pattern") << ""
                                       << "" << true;
        // The star has to pass over abc twice, growing to six characters, before abd fits at the
        // end of the text.
        QTest::newRow("backtracking") << "abcabcabd"
                                      << "*abd" << true;
    }
    void like()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(JetLike(text, pattern), matches);
    }

    void textComparisonIgnoresCaseInSql()
    {
        Fixture f;
        // Inserted out of order and in mixed case, so that neither the order of the keys nor plain
        // byte order would give the expected list.
        for (const char* name : {"zoë", "Émile", "adam", "Zed", "ÉCOLE"})
            f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES (?, 2)"),
                   {QString::fromUtf8(name)});
        auto rs = Open(
            f, QStringLiteral("SELECT * FROM Person WHERE PrivacyID=2 ORDER BY PersonName ASC"));
        QStringList names;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            names << rs->Fields(QStringLiteral("PersonName")).Value().toString();
        // É sorts among the e's, between adam and Zed, where byte order would put it after z.
        // ÉCOLE comes before Émile because c precedes m, whatever the case.
        QCOMPARE(names, QStringList({QStringLiteral("adam"), QString::fromUtf8("ÉCOLE"),
                                     QString::fromUtf8("Émile"), QStringLiteral("Zed"),
                                     QString::fromUtf8("zoë")}));

        auto byName = Open(f, QStringLiteral("SELECT * FROM Person WHERE PersonName = ?"),
                           {QString::fromUtf8("ZOË")});
        QCOMPARE(byName->RecordCount(), 1);
        auto byLike = Open(f, QStringLiteral("SELECT * FROM Person WHERE PersonName LIKE ?"),
                           {QString::fromUtf8("é*")});
        // Émile and ÉCOLE both begin with é once case is ignored.
        QCOMPARE(byLike->RecordCount(), 2);
    }

    void movingAndCounting()
    {
        Fixture f;
        for (int i = 1; i <= 3; ++i)
            f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES (?, 2)"),
                   {QStringLiteral("P%1").arg(i)});
        auto rs =
            Open(f, QStringLiteral("SELECT * FROM Person WHERE PrivacyID=2 ORDER BY PersonName"));
        // The count is right straight after opening, with no MoveLast needed first, and the first
        // row is already current.
        QCOMPARE(rs->RecordCount(), 3);
        QVERIFY(!rs->Bof() && !rs->Eof());
        QCOMPARE(rs->AbsolutePosition(), 0);
        rs->MoveLast();
        QCOMPARE(rs->AbsolutePosition(), 2);
        // One step past the last row is allowed. There is then no current row, so the position is
        // -1 and reading a value throws.
        rs->MoveNext();
        QVERIFY(rs->Eof());
        QCOMPARE(rs->AbsolutePosition(), -1);
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->Fields(QStringLiteral("PersonName")).Value());
        // Setting a position brings the record set back from the end. Positions start at 0, so 1
        // is P2.
        rs->setAbsolutePosition(1);
        QCOMPARE(rs->Fields(QStringLiteral("PersonName")).Value().toString(), QStringLiteral("P2"));
        rs->MovePrevious();
        rs->MovePrevious();
        QVERIFY(rs->Bof());
        // With three rows the highest position is 2. A number outside the list throws instead of
        // stopping at the last row.
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->setAbsolutePosition(3));
        // An unknown column throws as soon as it is asked for, before any value is read.
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->Fields(QStringLiteral("NoSuchColumn")));

        auto empty = Open(f, QStringLiteral("SELECT * FROM Entry"));
        QCOMPARE(empty->RecordCount(), 0);
        QVERIFY(empty->Bof() && empty->Eof());
        // Moving in an empty set must not throw. It stays at both ends, with no position.
        empty->MoveLast();
        empty->MoveFirst();
        QCOMPARE(empty->AbsolutePosition(), -1);
    }

    void findFirst()
    {
        Fixture f;
        // The table already holds "New User" as number 1, so the order by name is Ann, bob, Bob,
        // New User.
        f.Exec(QStringLiteral("INSERT INTO Privacy(User) VALUES ('Ann'), ('bob'), ('Bob')"));
        auto rs = Open(f, QStringLiteral("SELECT * FROM Privacy ORDER BY User ASC"));
        rs->FindFirst(QStringLiteral("User = ?"), QStringLiteral("BOB"));
        QVERIFY(!rs->NoMatch());
        // BOB equals both rows when case is ignored. The one inserted first comes first, and
        // FindNext goes on from there to the other and then runs out.
        QCOMPARE(rs->Fields(QStringLiteral("User")).Value().toString(), QStringLiteral("bob"));
        rs->FindNext(QStringLiteral("User = ?"), QStringLiteral("BOB"));
        QCOMPARE(rs->Fields(QStringLiteral("User")).Value().toString(), QStringLiteral("Bob"));
        rs->FindNext(QStringLiteral("User = ?"), QStringLiteral("BOB"));
        QVERIFY(rs->NoMatch());
        // A condition may also carry its value in its own text, with no parameter. The search
        // starts at the top again and clears the earlier NoMatch.
        rs->FindFirst(QStringLiteral("PrivacyID =1"));
        QVERIFY(!rs->NoMatch());
        QCOMPARE(rs->Fields(QStringLiteral("User")).Value().toString(), QStringLiteral("New User"));
        rs->FindFirst(QStringLiteral("User = ?"), QStringLiteral("Carl"));
        QVERIFY(rs->NoMatch());
        // The value is compared as a whole text. Its quote and the words behind it must not become
        // part of the condition.
        rs->FindFirst(QStringLiteral("User = ?"), QStringLiteral("O'Neil' OR 1=1 --"));
        QVERIFY(rs->NoMatch());
    }

    void nullIsNotEmpty()
    {
        Fixture f;
        f.Exec(QStringLiteral("INSERT INTO Privacy(User, Printer) VALUES ('Ann', '')"));
        auto rs = Open(f, QStringLiteral("SELECT * FROM Privacy WHERE User = ?"),
                       {QStringLiteral("ann")});
        // Columns the INSERT did not name are null. Printer was given '' and must stay distinct
        // from them, although both may look blank to a user.
        QVERIFY(rs->Fields(QStringLiteral("Color")).IsNull());
        QVERIFY(rs->Fields(QStringLiteral("BDate")).IsNull());
        QVERIFY(!rs->Fields(QStringLiteral("Printer")).IsNull());
        QCOMPARE(rs->Fields(QStringLiteral("Printer")).Value().toString(), QString());
    }

    void writesAreTypedAndDurable()
    {
        Fixture f;
        f.Unlock(f.AddUser(QStringLiteral("Ann"), QStringLiteral("pw")), QStringLiteral("pw"));
        auto rs = Open(f, QStringLiteral("SELECT * FROM Entry WHERE PrivacyID=2"));
        rs->AddNew();
        // AddNew hands out the key before the row is written, so a caller can use it ahead of
        // Update.
        const qint64 key = rs->Fields(QStringLiteral("EntryID")).Value().toLongLong();
        QVERIFY(key >= 1);
        rs->Fields(QStringLiteral("PrivacyID")).setValue(2);
        rs->Fields(QStringLiteral("EntryDate")).setValue(QDate(2002, 3, 15));
        rs->Fields(QStringLiteral("EntryTime")).setValue(QStringLiteral("1405"));
        rs->Fields(QStringLiteral("EntryTitle")).setValue(QStringLiteral("It's spring"));
        rs->Fields(QStringLiteral("PRating")).setValue(7.0);
        rs->Fields(QStringLiteral("EntryLock")).setValue(true);
        rs->Update();
        // The added row counts in the set that wrote it, without a Requery.
        QCOMPARE(rs->RecordCount(), 1);

        // Another copy of the program, on a connection of its own, sees it at once.
        OwnConnection other(f.journalPath(), OwnConnection::Ours);
        QCOMPARE(other
                     .Scalar(QStringLiteral("SELECT EntryID FROM Entry WHERE EntryTime = ?"),
                             {QStringLiteral("1405")})
                     .toLongLong(),
                 key);
        // Read through a fresh record set, so that the date, the yes/no value and the number come
        // from the file and not from what was just assigned.
        auto again =
            Open(f, QStringLiteral("SELECT * FROM Entry WHERE EntryID=") + QString::number(key));
        QCOMPARE(again->Fields(QStringLiteral("EntryDate")).Value().toDate(), QDate(2002, 3, 15));
        QCOMPARE(again->Fields(QStringLiteral("EntryLock")).Value().toBool(), true);
        QCOMPARE(again->Fields(QStringLiteral("PRating")).Value().toDouble(), 7.0);
        // A field left alone between AddNew and Update is stored as null, not as zero.
        QVERIFY(again->Fields(QStringLiteral("ERating")).IsNull());

        again->Edit();
        again->Fields(QStringLiteral("EntryTitle")).setValue(QStringLiteral("Changed"));
        // During an edit a field already reads as its new value, before Update writes it.
        QCOMPARE(again->Fields(QStringLiteral("EntryTitle")).Value().toString(),
                 QStringLiteral("Changed"));
        again->Update();
        QCOMPARE(again->Fields(QStringLiteral("EntryTitle")).Value().toString(),
                 QStringLiteral("Changed"));
        // Update ended the edit, so a field can't be set again until the next Edit or AddNew.
        QVERIFY_THROWS_EXCEPTION(EngineError,
                                 again->Fields(QStringLiteral("EntryTitle")).setValue(QString()));

        // A second AddNew gets the next number even before anything is written.
        rs->AddNew();
        QCOMPARE(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong(), key + 1);
        rs->CancelUpdate();
        rs->AddNew();
        // A number given out and then cancelled is not handed out again. If key is 1, the first
        // AddNew gets 2 and this one at least 3.
        QVERIFY(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong() > key + 1);
        rs->CancelUpdate();
    }

    void deleteThenMoveNext()
    {
        Fixture f;
        for (const char* n : {"A", "B", "C"})
            f.Exec(QStringLiteral("INSERT INTO Category(CategoryName, PrivacyID) VALUES (?, 2)"),
                   {QString::fromLatin1(n)});
        auto rs = Open(
            f, QStringLiteral("SELECT * FROM Category WHERE PrivacyID=2 ORDER BY CategoryName"));
        // The set opens on A, so one step makes B the row to delete.
        rs->MoveNext();
        // The position stays on the deleted row. Its values can't be read any more, but MoveNext
        // still knows where to go on, so a loop that deletes and moves skips nothing.
        rs->Delete();
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->Fields(QStringLiteral("CategoryName")).Value());
        rs->MoveNext();
        QCOMPARE(rs->Fields(QStringLiteral("CategoryName")).Value().toString(),
                 QStringLiteral("C"));
        QCOMPARE(rs->RecordCount(), 2);
        // C was the last row, so the move after its deletion ends the set, although A is still in
        // it.
        rs->Delete();
        rs->MoveNext();
        QVERIFY(rs->Eof());
        QCOMPARE(
            f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Category WHERE PrivacyID=2")).toInt(), 1);

        // Requery reads the table afresh and finds only A. After Close, even a move throws.
        rs->Requery();
        QCOMPARE(rs->RecordCount(), 1);
        rs->Close();
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->MoveFirst());
    }

    void joinedRowsAreReadOnly()
    {
        Fixture f;
        // The entry has no person, but the LEFT JOIN keeps its row. There is a current row, so
        // Edit below is refused because of the join and not for want of a record.
        f.Exec(QStringLiteral(
            "INSERT INTO Entry(PrivacyID, EntryDate, EntryTitle) VALUES (2, '2002-03-01', 't')"));
        auto rs =
            Open(f, QStringLiteral("SELECT EntryID, PersonName FROM Entry LEFT JOIN Person ON "
                                   "Entry.EntryPersonID=Person.PersonID"));
        QVERIFY(!rs->Updatable());
        QVERIFY_THROWS_EXCEPTION(EngineError, rs->Edit());
    }

    void digitsCompareAsBytes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("earlier time") << "0930"
                                      << "1000" << -1;
        QTest::newRow("same time") << "0800"
                                   << "0800" << 0;
        // The first byte decides: 9 is larger than 1, although 930 is the smaller number. Times of
        // day sort properly only because they are stored with four digits.
        QTest::newRow("shorter, larger digit") << "930"
                                               << "1000" << 1;
        QTest::newRow("prefix first") << "10"
                                      << "100" << -1;
        QTest::newRow("empty first") << ""
                                     << "5" << -1;
        // One letter is enough to leave byte order, in which B comes before a. Here a comes before
        // B.
        QTest::newRow("not only digits") << "9a"
                                         << "9B" << -1;
        QTest::newRow("letters by the alphabet") << "b"
                                                 << "A" << 1;
    }
    void digitsCompareAsBytes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // Only the sign of a comparison means anything, so its size is reduced to -1, 0 or 1
        // before it is compared.
        const auto sign = [](int c) { return (c > 0) - (c < 0); };
        QCOMPARE(sign(JetCompareText(a, b)), order);
        // The UTF-16 and UTF-8 versions must agree, and swapping the two sides must turn the sign
        // round, or a sort using them would not be consistent.
        QCOMPARE(sign(JetCompareUtf8(a.toUtf8(), b.toUtf8())), order);
        QCOMPARE(sign(JetCompareUtf8(b.toUtf8(), a.toUtf8())), -order);
    }

    void longListMoves_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected"); // the position after it; -1 off either end
        const std::vector<int> order = LongListOrder(kLong);
        // Looks up where an entry stands in the expected order, which turns an entry number into a
        // list position.
        const auto at = [&](int entry) {
            return int(std::find(order.begin(), order.end(), entry) - order.begin());
        };
        QTest::newRow("first") << "first" << 400 << 0;
        QTest::newRow("last") << "last" << 0 << kLong - 1;
        // The rows around 255 and 256 are chosen for the edge between two blocks, crossed here
        // forwards and in the next row backwards.
        QTest::newRow("next into the second block") << "next" << 255 << 256;
        QTest::newRow("previous into the first block") << "previous" << 256 << 255;
        QTest::newRow("next in the far half") << "next" << 450 << 451;
        QTest::newRow("previous from the last") << "previous" << kLong - 1 << kLong - 2;
        QTest::newRow("next past the last") << "next" << kLong - 1 << -1;
        QTest::newRow("previous before the first") << "previous" << 0 << -1;
        QTest::newRow("to a row of the far half") << "to" << 0 << 513;
        QTest::newRow("find in a later block") << "find" << 0 << 377;
        // Entries 10 and 310 share the title "Entry 10", and also day and time, so they stand
        // together at positions 130 and 131. The search starts at the earlier one and must find
        // the later.
        QTest::newRow("find the title's other entry")
            << "find next" << qMin(at(10), at(310)) << qMax(at(10), at(310));
    }
    void longListMoves()
    {
        QFETCH(QString, move);
        QFETCH(int, from);
        QFETCH(int, expected);
        Fixture f;
        AddLongList(f, kLong);
        const std::vector<int> order = LongListOrder(kLong);
        auto rs = OpenLongList(f);
        QCOMPARE(rs->RecordCount(), kLong);
        rs->setAbsolutePosition(from);
        // Taken from the starting row, since only the "find next" case needs it and the position
        // moves on below.
        const QString title = rs->Fields(QStringLiteral("EntryTitle")).Value().toString();
        if (move == u"first")
            rs->MoveFirst();
        else if (move == u"last")
            rs->MoveLast();
        else if (move == u"next")
            rs->MoveNext();
        else if (move == u"previous")
            rs->MovePrevious();
        else if (move == u"to")
            rs->setAbsolutePosition(expected);
        else if (move == u"find")
            rs->FindFirst(QStringLiteral("EntryID =") +
                          QString::number(1000 + order[size_t(expected)]));
        else
            rs->FindNext(QStringLiteral("EntryTitle = ?"), title);
        // Holds after plain moves as well: running off an end is no failed search.
        QVERIFY(!rs->NoMatch());
        QCOMPARE(rs->AbsolutePosition(), expected);
        // Off either end there is no row whose values could be compared, so the check stops at the
        // position and the end flags.
        if (expected < 0) {
            QVERIFY(rs->Bof() || rs->Eof());
            return;
        }
        QCOMPARE(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong(),
                 1000 + order[size_t(expected)]);
        // Works the time out again from the entry number: entry 7 gives 49 % 12 = 1, so 100,
        // padded to "0100".
        QCOMPARE(rs->Fields(QStringLiteral("EntryTime")).Value().toString(),
                 QStringLiteral("%1").arg(order[size_t(expected)] * 7 % 12 * 100, 4, 10,
                                          QLatin1Char('0')));
    }

    // Every row in its place, walked both ways and read by number in an
    // order that leaves the blocks kept and comes back to them.
    void longListReadsEveryRow()
    {
        Fixture f;
        // Long enough to fill far more blocks than the short list, so that the walks and jumps
        // below cover many of them.
        const int count = 20000;
        AddLongList(f, count);
        const std::vector<int> order = LongListOrder(count);
        auto rs = OpenLongList(f);
        QCOMPARE(rs->RecordCount(), count);
        int row = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++row)
            QCOMPARE(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong(),
                     1000 + order[size_t(row)]);
        QCOMPARE(row, count);
        // Row stands one past the end after the first walk, so it is lowered before each
        // comparison and reaches 0 with the first row.
        for (rs->MoveLast(); !rs->Bof(); rs->MovePrevious())
            QCOMPARE(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong(),
                     1000 + order[size_t(--row)]);
        QCOMPARE(row, 0);
        // The second pass asks for the same rows again, after the first has been all over the
        // list.
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < count; k += 97) {
                // Spreads the reads over the list instead of going through it in order: the first
                // ones are rows 0, 8143, 16286 and 4429.
                const int at = int(qint64(k) * 7919 % count);
                QCOMPARE(rs->Value(at, 0).toLongLong(), 1000 + order[size_t(at)]);
            }
    }

    // Another program changes the file under an open list: a row not read
    // yet is read as the file now holds it, the count stays that of the
    // opening until Requery, and no row fails to read.
    void longListChangedUnderIt()
    {
        Fixture f;
        AddLongList(f, kLong);
        const std::vector<int> order = LongListOrder(kLong);
        auto rs = OpenLongList(f);
        const int title = rs->FieldIndex(QStringLiteral("EntryTitle"));
        // Reading row 0 brings its block in before the file changes. That is what makes row 0 and
        // row 300 differ below.
        const QString firstTitle = rs->Value(0, title).toString();
        OwnConnection other(f.journalPath(), OwnConnection::Ours);
        QCOMPARE(other.Exec(QStringLiteral("UPDATE Entry SET EntryTitle = 'Changed' WHERE "
                                           "EntryID IN (%1, %2)")
                                .arg(1000 + order[0])
                                .arg(1000 + order[300])),
                 QString());
        // Row 300 lies in a block not read so far and shows the new title. Row 0 was read earlier
        // and keeps the old one until Requery.
        QCOMPARE(rs->Value(300, title).toString(), QStringLiteral("Changed"));
        QCOMPARE(rs->Value(0, title).toString(), firstTitle);

        // Collects the EntryIDs of rows 590 to 599, the end of the list, which the other
        // connection then deletes.
        QStringList last;
        for (int row = kLong - 10; row < kLong; ++row)
            last << QString::number(1000 + order[size_t(row)]);
        QCOMPARE(
            other.Exec(
                QStringLiteral("DELETE FROM Entry WHERE EntryID IN (%1)").arg(last.join(u','))),
            QString());
        QCOMPARE(rs->RecordCount(), kLong);
        for (int row = 0; row < kLong; ++row) {
            // A row that is gone may read as an invalid value, but its old EntryID must not turn
            // up anywhere in the list.
            const QVariant id = rs->Value(row, 0);
            QVERIFY(!id.isValid() || !last.contains(id.toString()));
        }
        // The end is still row 599, by the count taken at opening, even though the file now has
        // ten rows fewer.
        rs->MoveLast();
        QCOMPARE(rs->AbsolutePosition(), kLong - 1);
        rs->Requery();
        QCOMPARE(rs->RecordCount(), kLong - 10);
        QCOMPARE(rs->Value(0, title).toString(), QStringLiteral("Changed"));
    }

    // Read again after a change, a long list moved back to its place holds
    // the rows the file now has there, and around it, in either order; many
    // rows share a day and a time, so their order rests on the key.
    void longListKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("before"); // run before the list is opened
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("change"); // %1: the EntryID at the place, %2: of the row 10
        // 2359 is later than any time in the list, the latest being 1100, so the entry goes to the
        // end of its day.
        const QString laterInItsDay = u"UPDATE Entry SET EntryTime = '2359' WHERE EntryID = %1"_s;
        // The day before the list's first one, so the entry moves to the very front, or to the
        // very end when the newest come first.
        const QString toAnotherDay =
            u"UPDATE Entry SET EntryDate = '2019-12-31' WHERE EntryID = %1"_s;
        const QString deletedBefore = u"DELETE FROM Entry WHERE EntryID = %2"_s;
        // Copies the day and time of row 10 under a new, higher EntryID, so the added row sorts
        // directly among its equals and moves the place by one.
        const QString addedBefore =
            u"INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle) SELECT 2, "
            "EntryDate, EntryTime, 'Added' FROM Entry WHERE EntryID = %2"_s;
        // With 40 entries a day, row 1000 falls on January 26, or January 25 when the newest come
        // first. The days emptied reach past the 300 rows compared on either side, so there only
        // the day and the EntryID settle the order.
        const QString timesEmptied =
            u"UPDATE Entry SET EntryTime = NULL WHERE EntryDate BETWEEN '2020-01-15' AND "
            "'2020-02-05'"_s;
        // Entry 1001 belongs to the second day. SQLite sorts null before every value, so it moves
        // to the front, or to the end in descending order.
        const QString aDateEmptied = u"UPDATE Entry SET EntryDate = NULL WHERE EntryID = 1001"_s;
        QTest::newRow("saved later in its day") << QString() << false << 1000 << laterInItsDay;
        QTest::newRow("saved later in its day, newest first")
            << QString() << true << 1000 << laterInItsDay;
        QTest::newRow("saved to another day") << QString() << false << 1000 << toAnotherDay;
        QTest::newRow("saved to another day, newest first")
            << QString() << true << 1000 << toAnotherDay;
        // 1024 is 4 times 256, the first row of a block, and 1023 in the next row is the last one
        // of the block before it.
        QTest::newRow("the block's first row saved") << QString() << false << 1024 << toAnotherDay;
        QTest::newRow("a block's last row saved, newest first")
            << QString() << true << 1023 << laterInItsDay;
        QTest::newRow("a row before it deleted") << QString() << false << 1000 << deletedBefore;
        QTest::newRow("a row before it added, newest first")
            << QString() << true << 1000 << addedBefore;
        // Uses both markers but writes nothing: the list must come back to its place just as well
        // when the file is unchanged.
        QTest::newRow("nothing changed") << QString() << false << 1000 << u"SELECT %1, %2"_s;
        QTest::newRow("the times around it empty")
            << timesEmptied << false << 1000 << laterInItsDay;
        QTest::newRow("the times around it empty, newest first")
            << timesEmptied << true << 1000 << toAnotherDay;
        QTest::newRow("a date empty") << aDateEmptied << false << 1000 << laterInItsDay;
        QTest::newRow("a date empty, newest first")
            << aDateEmptied << true << 1000 << deletedBefore;
    }
    void longListKeepsItsPlace()
    {
        QFETCH(QString, before);
        QFETCH(bool, descending);
        QFETCH(int, place);
        QFETCH(QString, change);
        Fixture f;
        const int count = 2000;
        AddLongList(f, count);
        if (!before.isEmpty())
            f.Exec(before);
        const QString order = descending ? u" ORDER BY EntryDate DESC, EntryTime DESC"_s
                                         : u" ORDER BY EntryDate ASC, EntryTime ASC"_s;
        auto rs = Open(f, LookupListStatement(2, false) + u"1 = 1"_s + order);
        rs->setAbsolutePosition(place);
        // The EntryIDs are read before the change, while rows 10 and place are still where the
        // list was opened. Replacing the markers by name matters: arg() fills the lowest marker
        // present, so a change with only %2 would get the wrong entry.
        f.Exec(QString(change)
                   .replace(u"%1"_s, rs->Value(place, 0).toString())
                   .replace(u"%2"_s, rs->Value(10, 0).toString()));
        rs->Requery();
        rs->setAbsolutePosition(place);

        std::vector<qint64> now;
        // SQLite gives the expected order, read straight from the table. EntryID is added as the
        // last key and ascends even when day and time descend, which is the rule the list has to
        // keep for ties.
        Statement file(*f.db(),
                       u"SELECT EntryID FROM Entry WHERE PrivacyID = 2"_s + order + u", EntryID"_s);
        while (file.Step())
            now.push_back(sqlite3_column_int64(file.handle(), 0));
        // The count follows the file: one less after a deletion, one more after an addition.
        QCOMPARE(rs->RecordCount(), int(now.size()));
        QCOMPARE(rs->Fields(u"EntryID"_s).Value().toLongLong(), now[size_t(place)]);
        // Rows 700 to 1299 for place 1000, which takes in several blocks before and after the
        // place as well as its own.
        for (int row = place - 300; row < place + 300; ++row)
            QCOMPARE(rs->Value(row, 0).toLongLong(), now[size_t(row)]);
        // Reading rows by number with Value must not have moved the current position.
        QCOMPARE(rs->AbsolutePosition(), place);
    }

    // Moving back to the place after Requery walks none of the keys before
    // it: SQLite does under a quarter of the work counting the list takes
    // (walking them took nearly as much).
    void longListFindsItsPlaceBySeeking()
    {
        Fixture f;
        const int count = 20000;
        AddLongList(f, count);
        auto rs = OpenLongList(f);
        // The middle of the list, with 10000 rows before it, so that walking to it would show
        // clearly in the count of work.
        rs->setAbsolutePosition(count / 2);
        const QVariant entry = rs->Fields(u"EntryID"_s).Value();
        long steps = 0;
        // SQLite calls this about once for every 100 steps of its virtual machine, so steps
        // measures work and not time, and the result does not depend on the computer's speed.
        // Returning 0 lets the statement go on; any other value would interrupt it.
        sqlite3_progress_handler(
            f.db()->handle(), 100,
            [](void* counted) {
                ++*static_cast<long*>(counted);
                return 0;
            },
            &steps);
        rs->Requery();
        // Requery counts the whole list, and its work serves as the measure. The counter then
        // starts again for the move alone.
        const long counting = steps;
        steps = 0;
        rs->setAbsolutePosition(count / 2);
        // The value is read before the count is taken, so work put off until the row is needed is
        // included too.
        QCOMPARE(rs->Fields(u"EntryID"_s).Value(), entry);
        const long placing = steps;
        // Taken off again because it holds a pointer to a local variable while the connection
        // lives on in the fixture.
        sqlite3_progress_handler(f.db()->handle(), 0, nullptr, nullptr);
        // With 400 calls for counting, the move may take at most 99. The message shows both
        // numbers if it fails.
        QVERIFY2(placing * 4 < counting, qPrintable(u"%1 against %2"_s.arg(placing).arg(counting)));
    }

    // A long list of one table is written where it stands: the row deleted
    // or changed is the one at the position, however its block was read.
    void longListWrites()
    {
        Fixture f;
        AddLongList(f, kLong);
        const std::vector<int> order = LongListOrder(kLong);
        auto rs = Open(
            f,
            QStringLiteral("SELECT * FROM Entry WHERE PrivacyID=2 ORDER BY EntryDate, EntryTime"));
        // Although read in blocks, a list of a single table can still be written, unlike the
        // joined rows above.
        QVERIFY(rs->Updatable());
        rs->setAbsolutePosition(300);
        rs->Delete();
        QCOMPARE(rs->RecordCount(), kLong - 1);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT count(*) FROM Entry WHERE EntryID = ?"),
                          {1000 + order[300]})
                     .toInt(),
                 0);
        // The deleted row keeps its place until the move, which leads to the row that followed it,
        // order[301].
        rs->MoveNext();
        QCOMPARE(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong(), 1000 + order[301]);
        rs->setAbsolutePosition(450);
        rs->Edit();
        rs->Fields(QStringLiteral("EntryTime")).setValue(QStringLiteral("2359"));
        rs->Update();
        QCOMPARE(rs->AbsolutePosition(), 450);
        // Rows behind the deleted one have moved up by one, so position 450 now holds order[451].
        // Its new time would sort it to the end of its day, but the row stays put until a Requery.
        QCOMPARE(rs->Fields(QStringLiteral("EntryID")).Value().toLongLong(), 1000 + order[451]);
        // Asked of the file itself, to show that the entry at the position was written and not its
        // neighbour.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT EntryTime FROM Entry WHERE EntryID = ?"),
                          {1000 + order[451]})
                     .toString(),
                 QStringLiteral("2359"));
    }

    // A record set asks the sealing installed which columns are sealed, to
    // open them as it reads, to seal them as it writes, and to keep each
    // written row's seal.
    void recordSetsSealThroughTheInstalledSealing()
    {
        Fixture f;
        f.Exec(QStringLiteral(
            "CREATE TABLE Note (NoteID INTEGER PRIMARY KEY AUTOINCREMENT, Words TEXT)"));
        // Stored as a blob but without the mark, so the reader can't open it and the record set
        // has to show the text for unopened values.
        f.Exec(QStringLiteral("INSERT INTO Note (Words) VALUES (CAST('not sealed' AS BLOB))"));
        // Kept so that it can be put back at the end. The installed object is used in place, as
        // its kept list shows, so it must not stay installed once this method is over.
        const ColumnSealing& before = Sealing();
        ReversingSealing sealing;
        InstallColumnSealing(sealing);
        // The engine's own connection: the journal's opening installs its sealing.
        const auto db = Connection::Open(f.journalPath(), DatabasePassword());
        // Reads the column by a plain statement, past the record set, and puts its storage type in
        // front. This shows what the file really holds.
        const auto stored = [&](qint64 id) {
            Statement read(*db,
                           QStringLiteral("SELECT typeof(Words) || ' ' || CAST(Words AS TEXT) "
                                          "FROM Note WHERE NoteID = ?"),
                           {id});
            return read.Step() ? read.Text(0) : QString();
        };

        auto rs = Recordset::Open(db, QStringLiteral("SELECT * FROM Note ORDER BY NoteID"));
        QCOMPARE(rs->Fields(QStringLiteral("Words")).Value().toString(),
                 QStringLiteral("(unopened)"));
        rs->AddNew();
        rs->Fields(QStringLiteral("Words")).setValue(QStringLiteral("dear diary"));
        rs->Update();
        // The row above took NoteID 1, so this one is 2. Its text is reversed, marked and stored
        // as a blob.
        QCOMPARE(stored(2), QStringLiteral("blob sealed:yraid raed"));
        // Opened again so that the text has to be read from the file and unsealed.
        rs = Recordset::Open(db, QStringLiteral("SELECT * FROM Note WHERE NoteID = 2"));
        QCOMPARE(rs->Fields(QStringLiteral("Words")).Value().toString(),
                 QStringLiteral("dear diary"));
        rs->Edit();
        rs->Fields(QStringLiteral("Words")).setValue(QStringLiteral("abc"));
        rs->Update();
        QCOMPARE(stored(2), QStringLiteral("blob sealed:cba"));
        rs->Delete();
        // One report each for the insertion, the edit and the deletion, in that order. A deleted
        // row is reported too, so that its seal can follow.
        QCOMPARE(sealing.kept, QStringList({QStringLiteral("Note:2"), QStringLiteral("Note:2"),
                                            QStringLiteral("Note:2")}));
        // The sealing is shared by the whole program, so later tests would otherwise use an object
        // that no longer exists.
        InstallColumnSealing(before);
    }

    // A floor above sets up each handle the engine opens (its SQL functions),
    // once however often it asked.
    void setUpStepsRunOnEveryHandle()
    {
        Fixture f;
        // Static because a lambda without captures can still reach it, and because the step is not
        // taken back: handles opened by later tests may run it after this method has returned.
        static int runs = 0;
        const HandleSetUp step = [](sqlite3*) { ++runs; };
        AddHandleSetUp(step);
        AddHandleSetUp(step);
        // The fixture's own connection was opened before the step was added and does not count.
        // This handle is the first to run it, once despite the two requests.
        sqlite3* db = OpenHandle(f.journalPath(), SQLITE_OPEN_READONLY);
        sqlite3_close(db);
        QCOMPARE(runs, 1);
        // Another way of opening the file must run the steps as well, which brings the count to 2.
        Connection::OpenForCopy(f.journalPath());
        QCOMPARE(runs, 2);
    }

    void fileProtection()
    {
        Fixture f;
        auto wrong = [&] { Connection::Open(f.journalPath(), QStringLiteral("guess")); };
        try {
            wrong();
            // Reached only if the file opened. QFAIL records the failure and leaves the method, so
            // it can't be mistaken for the exception expected here.
            QFAIL("opened with a wrong password");
        } catch (const EngineError& e) {
            QCOMPARE(e.message(), QStringLiteral("Not a valid password."));
        }
        try {
            // A missing file must be an error that names the file, not a reason to create an empty
            // one.
            Connection::Open(f.folder() + QStringLiteral("/missing.mdb"), DatabasePassword());
            QFAIL("opened a missing file");
        } catch (const EngineError& e) {
            QVERIFY(e.message().contains(QStringLiteral("missing.mdb")));
        }
        // The journal already exists at this path, so creating one there has to fail instead of
        // replacing it.
        QVERIFY_THROWS_EXCEPTION(EngineError,
                                 CreateEmptyJournal(f.journalPath(), DatabasePassword()));

        // The file keeps only a salted hash of the database password.
        QFile file(f.journalPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Searches every byte of the file for the password in UTF-8, the form in which text would
        // normally stand in it.
        QVERIFY(!file.readAll().contains(DatabasePassword().toUtf8()));
        // Masks out all but the group's and others' read bits, which must both be off: only the
        // owner may read the settings file.
        QCOMPARE(QFile::permissions(SettingsFilePath()) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void dataControlRefresh()
    {
        Fixture f;
        DataControl dat(QStringLiteral("datTemp"));
        dat.DatabaseName = f.journalPath();
        dat.Connect = QStringLiteral(";PWD=") + DatabasePassword();
        dat.RecordSource = QStringLiteral("SELECT * FROM Privacy WHERE PrivacyID=1");
        // Set up before the first Refresh, so that it hears the one signal that Refresh is to
        // send.
        QSignalSpy changed(&dat, &DataControl::RecordsetChanged);
        // The three properties only describe what to open. Refresh connects, runs the source and
        // makes the record set available.
        dat.Refresh();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(dat.Recordset()->Fields(QStringLiteral("User")).Value().toString(),
                 QStringLiteral("New User"));
        dat.Connect = QStringLiteral(";PWD=nope");
        // A changed Connect is tried at the next Refresh, which throws for the wrong password
        // instead of going on with the connection it had.
        QVERIFY_THROWS_EXCEPTION(EngineError, dat.Refresh());
    }
};

// Supplies main() for this test program. The moc include after it brings in the meta-object code
// that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(TestStore)
#include "test_store.moc"
