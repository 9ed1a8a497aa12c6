/*
 * Checks how typed text is read as a date, how a moment is written by a format pattern, and how a
 * date becomes short text and a literal between # signs. The tests are table driven: Qt Test runs
 * each test function once per row of the _data function of the same name, and the columns are
 * fetched by name, so names and types must agree on both sides. The clock is pinned around each
 * run, because text without a year takes its year from the current day.
 */
#include "platform/clock.h"
#include "platform/dates.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestDates : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each row, so no row sees the real clock and none
    // leaves its fixed time behind.
    void init() { SetFixedNow(QDateTime(QDate(2002, 6, 10), QTime(14, 5))); }
    void cleanup() { ClearFixedNow(); }

    void readDate_data();
    void readDate();
    void format_data();
    void format();
    void shortDateAndJetLiteral_data();
    void shortDateAndJetLiteral();
};

// An invalid expected date means "not a date". Today is 6/10/2002.
void TestDates::readDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");

    const QDate ides(2002, 3, 15);
    const QDate none;

    QTest::newRow("m/d/yyyy") << u"3/15/2002"_s << ides;
    QTest::newRow("mm/dd/yy") << u"03/15/02"_s << ides;
    QTest::newRow("dashes") << u"3-15-02"_s << ides;
    QTest::newRow("dots") << u"3.15.2002"_s << ides;
    QTest::newRow("blanks around") << u"  3/15/02\t "_s << ides;
    // The next four rows pin both ends of the two-digit window: 00 to 29 fall in 2000 to 2029, and
    // 30 to 99 in 1930 to 1999.
    QTest::newRow("yy 29 -> 2029") << u"1/1/29"_s << QDate(2029, 1, 1);
    QTest::newRow("yy 30 -> 1930") << u"1/1/30"_s << QDate(1930, 1, 1);
    QTest::newRow("yy 00 -> 2000") << u"1/1/00"_s << QDate(2000, 1, 1);
    QTest::newRow("yy 99 -> 1999") << u"12/31/99"_s << QDate(1999, 12, 31);
    // Month comes first, so 1/2 is January 2, and a single year digit goes through the same
    // window: 3 gives 2003.
    QTest::newRow("one-digit year") << u"1/2/3"_s << QDate(2003, 1, 2);
    // Four digits are taken as typed. Through the window, 25 would have become 2025.
    QTest::newRow("yyyy before window") << u"3/15/1925"_s << QDate(1925, 3, 15);
    // The year is the pinned one even when the day has passed: on June 10, 3/15 is still March
    // 2002, not March 2003.
    QTest::newRow("no year: this year") << u"3/15"_s << ides;
    QTest::newRow("no year, dashes") << u"12-25"_s << QDate(2002, 12, 25);
    QTest::newRow("iso") << u"2002-03-15"_s << ides;
    QTest::newRow("iso slashes, short") << u"2002/3/5"_s << QDate(2002, 3, 5);
    QTest::newRow("Month d, yyyy") << u"March 15, 2002"_s << ides;
    QTest::newRow("Mon d yyyy") << u"Mar 15 2002"_s << ides;
    QTest::newRow("month any case, tight comma") << u"mARCH 15,02"_s << ides;
    QTest::newRow("Month d: this year") << u"March 15"_s << ides;
    QTest::newRow("d-Mon-yyyy") << u"15-Mar-2002"_s << ides;
    QTest::newRow("d Month yyyy") << u"15 March 2002"_s << ides;
    QTest::newRow("d Mon yy, many blanks") << u"15  mar   02"_s << ides;
    QTest::newRow("d Mon: this year") << u"15 Mar"_s << ides;
    QTest::newRow("leap day 2000") << u"2/29/2000"_s << QDate(2000, 2, 29);
    QTest::newRow("leap day 2004") << u"2/29/04"_s << QDate(2004, 2, 29);

    // 1900 divides by 100 but not by 400, so it has no leap day, while 2000 has one.
    QTest::newRow("no leap day 1900") << u"2/29/1900"_s << none;
    QTest::newRow("no leap day 2002") << u"2/29/02"_s << none;
    // The missing year is filled in before the day is checked: this becomes 2/29/2002, which does
    // not exist.
    QTest::newRow("no leap day this year") << u"2/29"_s << none;
    QTest::newRow("Feb 30") << u"2/30/2002"_s << none;
    // A first number above 12 must not be reread as a day, or this would turn into January 13.
    QTest::newRow("month 13: no day/month swap") << u"13/1/02"_s << none;
    QTest::newRow("month 13 day 45") << u"13/45/02"_s << none;
    QTest::newRow("month 0") << u"0/15/2002"_s << none;
    QTest::newRow("day 0") << u"3/0/2002"_s << none;
    QTest::newRow("iso month 13") << u"2002-13-01"_s << none;
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("blanks only") << u"   "_s << none;
    QTest::newRow("word") << u"abc"_s << none;
    QTest::newRow("placeholder") << u"Start"_s << none;
    QTest::newRow("four parts") << u"1/2/3/4"_s << none;
    QTest::newRow("mixed separators") << u"3/15-2002"_s << none;
    QTest::newRow("three-digit year") << u"3/15/200"_s << none;
    // The value 50 must not slip into the two-digit window and come out as 1950.
    QTest::newRow("four-digit year below 100") << u"3/15/0050"_s << none;
    // Slashes and dashes may leave out the year, dots may not: 3/15 is a date, 3.15 is none.
    QTest::newRow("dots without year") << u"3.15"_s << none;
    QTest::newRow("with a time") << u"3/15/2002 10:30"_s << none;
    QTest::newRow("time only") << u"10:30"_s << none;
    QTest::newRow("sign") << u"-3/15/02"_s << none;
    QTest::newRow("unknown month") << u"Sept 15, 2002"_s << none;
    QTest::newRow("month and year only") << u"March 2002"_s << none;
    QTest::newRow("number run-on") << u"March 152002"_s << none;
    // These are the Arabic-Indic digits of 3/15/02. QChar::isDigit accepts them, so a reader built
    // on it alone would take this for a date.
    QTest::newRow("non-ASCII digits") << u"\u0663/\u0661\u0665/\u0660\u0662"_s << none;
}

void TestDates::readDate()
{
    QFETCH(QString, typed);
    QFETCH(QDate, expected);

    const std::optional<QDate> read = ReadDate(typed);
    // No result becomes QDate(), which equals the invalid date in the table, so one comparison
    // covers rows with and without a date. IsDate must then agree with ReadDate on the same text.
    QCOMPARE(read.value_or(QDate()), expected);
    QCOMPARE(IsDate(typed), expected.isValid());
}

void TestDates::format_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QDate ides(2002, 3, 15); // a Friday
    // Month 3, minute 5 and second 9 all differ and have one digit, so a mix-up of mm or a lost
    // leading zero shows in the result.
    const QDateTime afternoon(ides, QTime(14, 5, 9));

    QTest::newRow("mm/dd/yy") << afternoon << u"mm/dd/yy"_s << u"03/15/02"_s;
    QTest::newRow("mm/dd/yyyy") << afternoon << u"mm/dd/yyyy"_s << u"03/15/2002"_s;
    QTest::newRow("m/d/yy") << QDateTime(QDate(2002, 3, 7), QTime(0, 0)) << u"m/d/yy"_s
                            << u"3/7/02"_s;
    QTest::newRow("yy of 2000") << QDateTime(QDate(2000, 1, 2), QTime(0, 0)) << u"mm/dd/yy"_s
                                << u"01/02/00"_s;
    QTest::newRow("ddd") << afternoon << u"ddd"_s << u"Fri"_s;
    QTest::newRow("dddd") << afternoon << u"dddd"_s << u"Friday"_s;
    QTest::newRow("dd") << QDateTime(QDate(2002, 3, 5), QTime(0, 0)) << u"dd"_s << u"05"_s;
    QTest::newRow("d") << QDateTime(QDate(2002, 3, 5), QTime(0, 0)) << u"d"_s << u"5"_s;
    QTest::newRow("yyyy") << afternoon << u"yyyy"_s << u"2002"_s;
    QTest::newRow("mmm, mmmm") << afternoon << u"mmm mmmm"_s << u"Mar March"_s;
    // Right after hh, mm means minutes: 1405, where the month would give 1403.
    QTest::newRow("hhmm: mm is minutes") << afternoon << u"hhmm"_s << u"1405"_s;
    QTest::newRow("hhmm after midnight") << QDateTime(ides, QTime(0, 7)) << u"hhmm"_s << u"0007"_s;
    QTest::newRow("hh:mm") << afternoon << u"hh:mm"_s << u"14:05"_s;
    QTest::newRow("mm before ss is minutes") << afternoon << u"mm:ss"_s << u"05:09"_s;
    // One pattern holds both meanings: m before the slash is month 3, mm after hh is minute 05.
    QTest::newRow("month then minutes") << afternoon << u"m/d/yy hh:mm"_s << u"3/15/02 14:05"_s;
    QTest::newRow("AMPM afternoon") << afternoon << u"hh:mm AMPM"_s << u"02:05 PM"_s;
    QTest::newRow("AMPM morning") << QDateTime(ides, QTime(9, 15)) << u"hh:mm AMPM"_s
                                  << u"09:15 AM"_s;
    // On the 12-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM, so neither may come
    // out as 00.
    QTest::newRow("AMPM midnight")
        << QDateTime(ides, QTime(0, 30)) << u"hh:mm AMPM"_s << u"12:30 AM"_s;
    QTest::newRow("AMPM noon") << QDateTime(ides, QTime(12, 0)) << u"hh:mm AMPM"_s << u"12:00 PM"_s;
    QTest::newRow("invalid date") << QDateTime() << u"mm/dd/yy"_s << QString();
}

void TestDates::format()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    QCOMPARE(FormatDateTime(moment, format), expected);
}

void TestDates::shortDateAndJetLiteral_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortDate");

    QTest::newRow("no leading zeros") << QDate(2002, 3, 5) << u"3/5/2002"_s;
    QTest::newRow("two-digit month and day") << QDate(2002, 12, 25) << u"12/25/2002"_s;
    // The year is written in full so that it survives reading back: 25 alone would return as 2025.
    QTest::newRow("outside the yy window") << QDate(1925, 3, 15) << u"3/15/1925"_s;
    QTest::newRow("no birth date") << QDate(1800, 1, 1) << u"1/1/1800"_s;
}

void TestDates::shortDateAndJetLiteral()
{
    QFETCH(QDate, date);
    QFETCH(QString, shortDate);

    QCOMPARE(ShortDate(date), shortDate);
    // A date without a time is formatted as midnight, hence 00:00.
    QCOMPARE(FormatDateTime(date, u"m/d/yyyy hh:mm"), shortDate + u" 00:00"_s);
    QCOMPARE(JetDateLiteral(date), u'#' + shortDate + u'#');
    // What is shown is read back as the same day.
    QCOMPARE(ReadDate(shortDate).value_or(QDate()), date);
}

QTEST_APPLESS_MAIN(TestDates)
#include "test_dates.moc"
