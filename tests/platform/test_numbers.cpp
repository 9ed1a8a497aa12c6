/*
 * Checks the helpers that read a number from the start of a text, round to whole numbers, trim
 * blanks and write numbers as text. Each test function handles one row of its table at a time and
 * shares no state with the others. The rows concentrate on edges: where reading stops, ties in
 * rounding, values outside the range of the type, and the switch between plain and exponent
 * notation.
 */
#include "platform/numbers.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void roundHalfEven_data();
    void roundHalfEven();
    void trim_data();
    void trim();
    void numberText_data();
    void numberText();
    void zeroPad_data();
    void zeroPad();
};

void TestNumbers::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("digits then letters") << u"12abc"_s << 12.0;
    QTest::newRow("leading blank") << u" 7.5"_s << 7.5;
    QTest::newRow("letters") << u"abc"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    // Blanks, tabs and line feeds between digits are skipped, so the digits join to 1234. A
    // carriage return is not among them and ends the number, as the next row shows.
    QTest::newRow("blanks inside the digits") << u"1 2\t3\n4"_s << 1234.0;
    QTest::newRow("carriage return stops") << u"1\r2"_s << 1.0;
    QTest::newRow("minus, blank") << u"- 5"_s << -5.0;
    QTest::newRow("plus") << u"+3"_s << 3.0;
    QTest::newRow("point first") << u".5"_s << 0.5;
    QTest::newRow("minus point") << u"-.5"_s << -0.5;
    QTest::newRow("second point stops") << u"1.2.3"_s << 1.2;
    QTest::newRow("comma stops") << u"1,000"_s << 1.0;
    QTest::newRow("unit after") << u"10.5pt"_s << 10.5;
    QTest::newRow("exponent E") << u"1.5E-1"_s << 0.15;
    // D marks an exponent just as E does: 1 times 10 to the power 2 is 100.
    QTest::newRow("exponent D") << u"1d2"_s << 100.0;
    // An exponent without digits is dropped, and the number before it stays.
    QTest::newRow("exponent without digits") << u"2e+"_s << 2.0;
    QTest::newRow("point alone") << u"."_s << 0.0;
    QTest::newRow("sign alone") << u"-"_s << 0.0;
    QTest::newRow("two signs") << u"--5"_s << 0.0;
    QTest::newRow("currency sign") << u"$5"_s << 0.0;
    // The value exceeds what a double can hold, and the result is 0 rather than infinity.
    QTest::newRow("overflow") << u"1e999"_s << 0.0;
    QTest::newRow("non-ASCII digit") << u"\u0663"_s << 0.0;
}

void TestNumbers::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    // QCOMPARE allows doubles a tiny relative difference, so 0.15 need not match to the last bit.
    // An expected 0.0 still matches only zero.
    QCOMPARE(Val(text), expected);
}

void TestNumbers::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");

    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();

    // An exact half goes to the even neighbour: 0.5 gives 0 and 2.5 gives 2, where std::round
    // would give 1 and 3.
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("3.5") << 3.5 << qint64(4);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    // Only an exact half is a tie; anything beside it goes to the nearer whole number.
    QTest::newRow("below half") << 2.4999 << qint64(2);
    QTest::newRow("above half") << 2.5001 << qint64(3);
    QTest::newRow("font size 10.5") << 10.5 << qint64(10);
    QTest::newRow("font size 11.5") << 11.5 << qint64(12);
    QTest::newRow("title padding 31.5") << 31.5 << qint64(32);
    QTest::newRow("NaN") << std::nan("") << qint64(0);
    // Converting a double outside the range of qint64 is undefined in C++, so the result has to be
    // clamped to the nearest limit first.
    QTest::newRow("huge") << 1e300 << max;
    QTest::newRow("huge negative") << -1e300 << min;
}

void TestNumbers::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);

    QCOMPARE(RoundHalfEven(value), expected);
}

void TestNumbers::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spaces both ends") << u"  a b  "_s << u"a b"_s;
    // Only blanks are removed. QString::trimmed would also take the tabs and line breaks that this
    // row and the next one keep.
    QTest::newRow("tabs stay") << u"\tab\t"_s << u"\tab\t"_s;
    QTest::newRow("line break stays") << u" x\r\n "_s << u"x\r\n"_s;
    QTest::newRow("spaces only") << u"   "_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestNumbers::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(Trim(text), expected);
}

void TestNumbers::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 7.0 << u"7"_s;
    QTest::newRow("42 ticks / 6") << 42.0 / 6 << u"7"_s;
    QTest::newRow("45 ticks / 6") << 45.0 / 6 << u"7.5"_s;
    QTest::newRow("0.1") << 0.1 << u"0.1"_s;
    // The sum is stored as 0.30000000000000004. Rounded to 15 significant digits, the tail
    // disappears.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("15 significant digits") << 1.0 / 3 << u"0.333333333333333"_s;
    QTest::newRow("negative") << -2.25 << u"-2.25"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    // Whole numbers stay plain up to 15 digits. 1e15 would need 16, so the next row has an
    // exponent, written with its sign and at least two digits.
    QTest::newRow("large, plain") << 1e14 << u"100000000000000"_s;
    QTest::newRow("large, exponent") << 1e15 << u"1E+15"_s;
    QTest::newRow("small, plain") << 0.0001 << u"0.0001"_s;
    QTest::newRow("small, exponent") << 0.00001 << u"1E-05"_s;
}

void TestNumbers::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(NumberText(value), expected);
}

void TestNumbers::zeroPad_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64(0) << 2 << u"00"_s;
    QTest::newRow("one digit") << qint64(5) << 2 << u"05"_s;
    QTest::newRow("fills the width") << qint64(50) << 2 << u"50"_s;
    // The width is a minimum: longer numbers are not cut.
    QTest::newRow("wider than the width") << qint64(123) << 2 << u"123"_s;
    // The width counts digits without the sign, so -5 at width 2 takes three characters.
    QTest::newRow("negative") << qint64(-5) << 2 << u"-05"_s;
    // This value has no positive counterpart in qint64, so negating it to get its digits would
    // overflow.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 2
                              << u"-9223372036854775808"_s;
}

void TestNumbers::zeroPad()
{
    QFETCH(qint64, value);
    QFETCH(int, width);
    QFETCH(QString, expected);

    QCOMPARE(ZeroPad(value, width), expected);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
