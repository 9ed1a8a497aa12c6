/*
 * Tests the RTF writer in two ways: by reading its output back and by comparing it with exact
 * expected text. WriteLines turns paragraph notation into a document and then RTF, and ReadLines
 * goes the other way through the real reader, so a round trip covers both sides at once. Errors
 * that cancel out between the two would pass there, which is what the exact shapes guard against.
 * TrimTrailingEmptyParagraphs works on RTF text directly and is checked by reading its result
 * back.
 */
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "test_rtf_support.h"

#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestRtfWriter : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void exactShape_data();
    void exactShape();
    void trimsTrailingEmptyParagraphs_data();
    void trimsTrailingEmptyParagraphs();
    void trimWorksOnRichEditText();
};

namespace {

QByteArray WriteLines(const QStringList& paragraphs)
{
    QTextDocument document;
    UseTestBaseFont(&document);
    Build(paragraphs, &document);
    return WriteRtf(document);
}

QStringList ReadLines(const QByteArray& rtf)
{
    QTextDocument document;
    UseTestBaseFont(&document);
    ReadRtf(rtf, &document);
    return Describe(document);
}

} // namespace

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("plain") << QStringList{u"L«Arial 10»Just words."_s};
    QTest::newRow("each style") << QStringList{
        u"L«Arial 10 b»bold«Arial 10 i»italic«Arial 10 u»under«Arial 10 b i u»all«Arial 10»none"_s};
    // \fs counts half points, so 9.75 and 8.25 do not fit it; they survive only through the
    // \dbfstw word seen in exactShape_data.
    QTest::newRow("sizes") << QStringList{
        u"L«Arial 8»8«Arial 10»10«Arial 12»12«Arial 14»14«Arial 16»16«Arial 18»18«Arial 20»20"_s,
        u"L«Arial 9.75»fractional«Arial 9.5»half«Arial 8.25»quarter"_s};
    // Explicit black and the automatic colour look alike on screen but must come back as different
    // runs.
    QTest::newRow("five colours") << QStringList{
        u"L«Arial 10 #000000»black«Arial 10 #0000ff»blue«Arial 10 #ff0000»red"
        "«Arial 10 #00ff00»green«Arial 10 #ffff00»yellow«Arial 10»automatic"_s};
    QTest::newRow("fonts") << QStringList{
        u"L«Courier New 12»mono«Times New Roman 10 i»serif«Arial 10»base"_s};
    QTest::newRow("alignment") << QStringList{u"L«Arial 10»left"_s, u"C«Arial 10»centre"_s,
                                              u"R«Arial 10»right"_s, u"J«Arial 10»justified"_s};
    QTest::newRow("empty paragraphs in the middle and at the end")
        << QStringList{u"L«Arial 10»one"_s, u"-"_s, u"-"_s, u"C«Arial 10»two"_s, u"-"_s, u"-"_s};
    QTest::newRow("leading empty paragraph") << QStringList{u"-"_s, u"R«Arial 10 b»after"_s};
    QTest::newRow("empty document") << QStringList{u"-"_s};
    QTest::newRow("non-ASCII") << QStringList{u"L«Arial 10»café crème “quoted” €5 – ‰ Œ ÿ"_s,
                                              u"L«Arial 10»Привет 日本語 😀 \u00a0nbsp"_s};
    // The text spells out control words, so it comes back whole only if its backslashes and braces
    // are escaped.
    QTest::newRow("RTF's own characters")
        << QStringList{u"L«Arial 10»a\\b {braces} \\par \\'e9 \\u8364? end \\par "_s};
    QTest::newRow("tabs and line breaks")
        << QStringList{u"L«Arial 10»a\tb\u2028second line\tc"_s, u"L«Arial 10»\ttab first"_s};
    QTest::newRow("strike-out") << QStringList{
        u"L«Arial 10 s»struck«Arial 10 b s»bold struck«Arial 10»plain«Arial 10 u s»both"_s};
    // Covers an empty item, which must stay in its list, and an item with its own alignment. Plain
    // or empty paragraphs separate the lists, since Build joins neighbouring items into one list.
    QTest::newRow("lists") << QStringList{u"L«Arial 10»before"_s,
                                          u"L\u2022 «Arial 10»apples"_s,
                                          u"C\u2022 «Arial 10 b»pears"_s,
                                          u"L\u2022 "_s,
                                          u"-"_s,
                                          u"L1. «Arial 10»one"_s,
                                          u"L2. «Arial 10»two"_s,
                                          u"L«Arial 10»between"_s,
                                          u"La. «Arial 10»alpha"_s,
                                          u"Lb. «Arial 10»beta"_s,
                                          u"-"_s,
                                          u"LI. «Arial 10»Roman"_s};
    QTest::newRow("formatting changes at paragraph ends")
        << QStringList{u"L«Arial 10 b»bold to the end"_s, u"C«Arial 20 #ff0000»big red"_s,
                       u"L«Arial 10 b»bold again"_s};
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QStringList, paragraphs);
    const QByteArray rtf = WriteLines(paragraphs);
    // The cast matters where char is signed: there the byte E9 is negative and would pass as below
    // 0x80.
    for (const char c : rtf)
        QVERIFY2(uchar(c) < 0x80, "the writer's output is 7-bit text");
    QCOMPARE(ReadLines(rtf), paragraphs);
}

void TestRtfWriter::exactShape_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QString>("rtf");
    const QString header =
        u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}}\r\n"_s;
    // Even an empty document has one paragraph and therefore one \par. The reader takes the \par
    // before the closing brace as the end of that paragraph, not the start of another.
    QTest::newRow("empty") << QStringList{u"-"_s}
                           << header + u"{\\colortbl\\red0\\green0\\blue0;}\r\n"
                                       "\\pard\\plain\\f0\\fs20 \r\n"
                                       "\\par }"_s;
    // Four paragraphs give four \par words, the empty ones adding nothing else. Of the two blanks
    // before "plain", the first ends \fs20 and the second is text. The size 9.75 becomes \fs20, as
    // 19.5 half points are rounded up, and \dbfstw195, as 9.75 × 20 is 195.
    QTest::newRow("runs, empty lines, alignment and colour")
        << QStringList{u"L«Arial 10 b»Bold«Arial 10» plain"_s, u"-"_s,
                       u"C«Arial 9.75 #ff0000»red"_s, u"-"_s}
        << header + u"{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                    "\\pard\\plain\\f0\\fs20\\b Bold\\plain\\f0\\fs20  plain\r\n"
                    "\\par \r\n"
                    "\\par \\pard\\qc\\plain\\f0\\fs20\\dbfstw195\\cf1 red\r\n"
                    "\\par \r\n"
                    "\\par }"_s;
    // Arial keeps \f0 as the base font although no run uses it, so Courier New becomes \f1. The
    // size 12 is written as 24 half points, and é as its 1252 byte, e9.
    QTest::newRow("second font, escapes")
        << QStringList{u"R«Courier New 12 i u»caf\u00e9\t{x}"_s}
        << u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil "
           u"Courier New;}}\r\n"
           "{\\colortbl\\red0\\green0\\blue0;}\r\n"
           "\\pard\\qr\\plain\\f1\\fs24\\i\\ul caf\\'e9\\tab \\{x\\}\r\n"
           "\\par }"_s;
}

void TestRtfWriter::exactShape()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, rtf);
    // Latin-1 maps bytes to characters one to one, so the comparison is exact to the byte.
    QCOMPARE(QString::fromLatin1(WriteLines(paragraphs)), rtf);
}

void TestRtfWriter::trimsTrailingEmptyParagraphs_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QStringList>("trimmed");
    const QString a = u"L«Arial 10»a"_s;
    const QString b = u"C«Arial 10 b»b"_s;
    const QString empty = u"-"_s;
    QTest::newRow("none to trim") << QStringList{a, empty, b} << QStringList{a, empty, b};
    QTest::newRow("one trailing") << QStringList{a, empty} << QStringList{a};
    QTest::newRow("several trailing, middle kept")
        << QStringList{a, empty, empty, b, empty, empty, empty} << QStringList{a, empty, empty, b};
    // A document cannot have fewer than one paragraph, so one empty one stays.
    QTest::newRow("only empty paragraphs")
        << QStringList{empty, empty, empty} << QStringList{empty};
    QTest::newRow("a space is not empty")
        << QStringList{a, u"L«Arial 10» "_s} << QStringList{a, u"L«Arial 10» "_s};
    // The writer escapes the backslash in this text, and trimming must take only the real \par
    // after it, not the words that resemble one.
    QTest::newRow("text that reads like the mark")
        << QStringList{u"L«Arial 10»ends \\par "_s, empty}
        << QStringList{u"L«Arial 10»ends \\par "_s};
}

void TestRtfWriter::trimsTrailingEmptyParagraphs()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QStringList, trimmed);
    const QString rtf = QString::fromLatin1(WriteLines(paragraphs));
    const QString result = TrimTrailingEmptyParagraphs(rtf);
    // However much is trimmed, the last paragraph keeps its own closing \par.
    QVERIFY(result.endsWith(u"\r\n\\par }"));
    QCOMPARE(ReadLines(result.toLatin1()), trimmed);
    // With nothing to trim the RTF must come back unchanged to the character; otherwise it must
    // differ.
    QCOMPARE(result == rtf, trimmed == paragraphs);
}

void TestRtfWriter::trimWorksOnRichEditText()
{
    // As a rich-edit 1.0 control stores two trailing empty lines.
    const QString stored = u"{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                           "{\\colortbl\\red0\\green0\\blue0;}\r\n"
                           "\\deflang1033\\pard\\plain\\f0\\fs20 Hello\r\n"
                           "\\par \r\n"
                           "\\par \r\n"
                           "\\par }"_s;
    // Three \par words shrink to the one that ends "Hello"; the 5 is the length of that word. The
    // header differs from the writer's, with \fswiss and \deflang1033, and must be left as it is.
    QCOMPARE(TrimTrailingEmptyParagraphs(stored),
             stored.left(stored.indexOf(u"Hello") + 5) + u"\r\n\\par }"_s);
}

QTEST_GUILESS_MAIN(TestRtfWriter)
#include "test_rtf_writer.moc"
