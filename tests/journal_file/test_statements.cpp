// Every fixed statement against a small journal of two users.
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "journal_file/statements.h"
#include "support/fixture.h"

#include <QtTest>

namespace {

// Ann (2) and Bob (3); each has an active and an inactive person and
// category; Ann has entries around 15 March 2002.
void FillJournal(const Fixture& f)
{
    // The lower-case 'bob', 'mum' and 'dreams' make the sort order visible: by plain character
    // codes 'bob' would follow 'New User', while the user list is expected to put it before.
    f.Exec(QStringLiteral("INSERT INTO Privacy(PrivacyID, User) VALUES (2, 'Ann'), (3, 'bob')"));
    // Row 1 of Person and of Category is the shared None, so ids here run on from 2 in insertion
    // order: mum 2, Dad 3, Old friend 4. The entries below refer to people and categories by these
    // numbers.
    f.Exec(QStringLiteral(
        "INSERT INTO Person(PersonName, PrivacyID, Inactive) VALUES ('mum', 2, 0), ('Dad', 2, 0), "
        "('Old friend', 2, 1), ('Bob''s pal', 3, 0), ('Bob''s ex', 3, 1)"));
    f.Exec(QStringLiteral(
        "INSERT INTO Category(CategoryName, PrivacyID, Inactive) VALUES ('Work', 2, 0), "
        "('dreams', 2, 0), ('School', 2, 1), ('Bob cat', 3, 0), ('Bob old', 3, 1)"));
    const QString entry = QStringLiteral(
        "INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, EntryPersonID, EntryCatID) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    f.Exec(entry, {2, QStringLiteral("2002-03-14"), QStringLiteral("0900"), QStringLiteral("older"),
                   2, 2});
    f.Exec(entry, {2, QStringLiteral("2002-03-15"), QStringLiteral("0930"),
                   QStringLiteral("morning"), 2, 6});
    // 99 matches no person or category, so this row tells an outer join from an inner one: an
    // inner join would lose it.
    f.Exec(entry, {2, QStringLiteral("2002-03-15"), QStringLiteral("1400"),
                   QStringLiteral("afternoon"), 99, 99});
    f.Exec(entry, {2, QStringLiteral("2002-03-16"), QStringLiteral("0800"),
                   QStringLiteral("tomorrow"), 0, 0});
    f.Exec(entry, {3, QStringLiteral("2002-03-15"), QStringLiteral("2300"),
                   QStringLiteral("bob late"), 5, 5});
}

// Walks the cursor from the first record to Eof, so the list keeps the statement's own order, and
// leaves the recordset with no current record.
QStringList Column(Recordset& rs, const QString& name)
{
    QStringList values;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        values << rs.Fields(name).Value().toString();
    return values;
}

} // namespace

// QtTest runs a slot once for each row of its _data partner. Every such run fills a Fixture of its
// own, so ids start from the same numbers each time.
class TestStatements : public QObject {
    Q_OBJECT
private slots:
    void statements_data()
    {
        QTest::addColumn<int>("number");
        // Rows must stream exactly the declared type, hence qint64(2) in place of a bare 2, which
        // would be an int and stop the test.
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("expected");
        const auto l = [](std::initializer_list<const char*> items) {
            QStringList list;
            for (const char* i : items)
                list << QString::fromUtf8(i);
            return list;
        };
        // Value 0 is no user's id, yet all three names come back: this list is not narrowed to one
        // account.
        QTest::newRow("1 users by name")
            << 1 << qint64(0) << "User" << l({"Ann", "bob", "New User"});
        QTest::newRow("2 own row") << 2 << qint64(2) << "User" << l({"Ann"});
        QTest::newRow("3 own row") << 3 << qint64(3) << "User" << l({"bob"});
        QTest::newRow("4 active people") << 4 << qint64(2) << "PersonName" << l({"Dad", "mum"});
        QTest::newRow("5 inactive people") << 5 << qint64(2) << "PersonName" << l({"Old friend"});
        QTest::newRow("6 active categories")
            << 6 << qint64(2) << "CategoryName" << l({"dreams", "Work"});
        QTest::newRow("7 inactive categories") << 7 << qint64(2) << "CategoryName" << l({"School"});
        // None belongs to neither Ann nor Bob and turns up in the active and in the inactive lists
        // alike. It is sorted among the names, so it comes after mum here but before Old friend in
        // the next row.
        QTest::newRow("8 active people and None")
            << 8 << qint64(2) << "PersonName" << l({"Dad", "mum", "None"});
        QTest::newRow("9 inactive people and None")
            << 9 << qint64(2) << "PersonName" << l({"None", "Old friend"});
        QTest::newRow("10 active categories and None")
            << 10 << qint64(2) << "CategoryName" << l({"dreams", "None", "Work"});
        QTest::newRow("11 inactive categories and None")
            << 11 << qint64(3) << "CategoryName" << l({"Bob old", "None"});
        QTest::newRow("12 all people")
            << 12 << qint64(3) << "PersonName" << l({"Bob's pal", "Bob's ex"});
        QTest::newRow("13 all categories")
            << 13 << qint64(3) << "CategoryName" << l({"Bob cat", "Bob old"});
        // Here the value is an entry's id, not a user's: the second entry inserted is 'morning'.
        QTest::newRow("14 one entry") << 14 << qint64(2) << "EntryTitle" << l({"morning"});
        QTest::newRow("15 all own entries") << 15 << qint64(3) << "EntryTitle" << l({"bob late"});
    }
    void statements()
    {
        QFETCH(int, number);
        QFETCH(qint64, value);
        QFETCH(QString, column);
        QFETCH(QStringList, expected);
        Fixture f;
        FillJournal(f);
        auto rs = Recordset::Open(f.db(), FixedStatement(Query(number), value));
        QStringList got = Column(*rs, column);
        // Both sides are sorted alike, so "Bob's ex" comes before "Bob's pal" in each; a name
        // returned twice would still fail.
        if (number == 12 || number == 13) // no order is given: compare as sets
            got.sort(), expected.sort();
        QCOMPARE(got, expected);
    }

    void fixedTextAsGiven()
    {
        QCOMPARE(FixedStatement(Query::UserRow, 7),
                 QStringLiteral("SELECT * FROM Privacy WHERE PrivacyID=7"));
        // Differs from UserRow only by the blank before the equals sign; the comparison is exact,
        // so even that is held fixed.
        QCOMPARE(FixedStatement(Query::UserRowForNotice, 7),
                 QStringLiteral("SELECT * FROM Privacy WHERE PrivacyID =7"));
        QCOMPARE(FixedStatement(Query::ActivePeopleAndNone, 7),
                 QStringLiteral("SELECT * FROM Person WHERE (PrivacyID=7 AND Inactive=False) OR "
                                "PersonID=1 ORDER BY PersonName ASC"));
    }

    void lastEntry_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<QString>("title");
        QTest::newRow("later time same day wins, tomorrow skipped")
            << QDate(2002, 3, 15) << qint64(2) << "afternoon";
        QTest::newRow("tomorrow becomes today") << QDate(2002, 3, 16) << qint64(2) << "tomorrow";
        // An empty title stands for no row at all: her earliest entry is dated the 14th.
        QTest::newRow("before all") << QDate(2002, 3, 13) << qint64(2) << "";
        QTest::newRow("other user's rows never") << QDate(2002, 3, 15) << qint64(3) << "bob late";
    }
    void lastEntry()
    {
        QFETCH(QDate, today);
        QFETCH(qint64, user);
        QFETCH(QString, title);
        Fixture f;
        FillJournal(f);
        const QString sql = LastEntryStatement(user, today);
        // Month first and without leading zeros: 15 March 2002 must appear as <=#3/15/2002#.
        QVERIFY(sql.contains(
            QStringLiteral("<=#%1/%2/%3#").arg(today.month()).arg(today.day()).arg(today.year())));
        auto rs = Recordset::Open(f.db(), sql);
        QCOMPARE(rs->RecordCount(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty())
            return;
        QCOMPARE(rs->FieldCount(), 6);
        QCOMPARE(rs->Fields(QStringLiteral("EntryTitle")).Value().toString(), title);
        if (title == QStringLiteral("afternoon")) {
            // Its person and category were deleted: the names come back empty.
            QVERIFY(rs->Fields(QStringLiteral("PersonName")).IsNull());
            QVERIFY(rs->Fields(QStringLiteral("CategoryName")).IsNull());
        }
    }
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
