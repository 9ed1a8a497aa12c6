/*
 * Tests the RTF reader by feeding it RTF and comparing what ends up in a QTextDocument. Qt Test
 * runs a slot that has a _data partner once per row of the partner's table. Cases about text alone
 * go through ReadText, which flattens the document to lines; the rich-edit samples and the lists
 * are compared through Describe, which also shows fonts, colours and alignment. The slots build
 * their own documents and share no state, so they can run in any order. InsertRtf is tested apart
 * from ReadRtf, since it takes a QString and works at a cursor.
 */
#include "formats/rtf_reader.h"
#include "test_rtf_support.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void richEditSamples_data();
    void richEditSamples();
    void characters_data();
    void characters();
    void destinations_data();
    void destinations();
    void listsAndStrikeOut();
    void malformed_data();
    void malformed();
    void randomInputNeverFails();
    void insertsAtCursor();
    void unicodeTextStandsForItself();
};

namespace {

// Only text comes back from here, so formatting that goes wrong does not show in the tables that
// use it.
QString ReadText(const QByteArray& rtf)
{
    QTextDocument document;
    ReadRtf(rtf, &document);
    return PlainLines(document);
}

} // namespace

// A signature is repeated in full where formatting changes. In «Arial 10 b»Morning walk«Arial 10»
// by the river, the second one, without b, proves that bold ended, and the blank before "by"
// belongs to the plain run.
void TestRtfReader::richEditSamples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("paragraphs");
    // Written by hand in the shape of each control's output.
    QTest::newRow("rich-edit 1.0")
        << u"richedit1.rtf"_s
        << QStringList{
               u"L«Arial 10 b»Morning walk«Arial 10» by the river."_s,
               u"L«Arial 10 #ff0000»Red words«Arial 10» and «Times New Roman 12 i»Times italic«Arial 10»."_s,
               u"-"_s, u"C«Arial 14 u»Centred heading"_s,
               u"L«Arial 10 #0000ff»Café crème “quoted”\tend"_s};
    QTest::newRow("rich-edit 2.0")
        << u"richedit2.rtf"_s
        << QStringList{u"L«Arial 10 b #0000ff»Blue bold«Arial 10» auto"_s,
                       u"L«Arial 10 i #00ff00»green italic"_s,
                       u"L«Courier New 10»Привет«Arial 10» €uro 😀"_s, u"L«MS Mincho 10»日本ア"_s,
                       u"R«Arial 10 u»right"_s};
}

void TestRtfReader::richEditSamples()
{
    QFETCH(QString, file);
    QFETCH(QStringList, paragraphs);
    // The macro must expand to a string literal, because it is joined to "/rtf/" at compile time.
    QFile in(QStringLiteral(DAYBROOK_TEST_DATA_DIR "/rtf/") + file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QTextDocument document;
    // Describe measures runs against the document's default font, so it is pinned here rather than
    // left to the machine's settings.
    UseTestBaseFont(&document);
    ReadRtf(in.readAll(), &document);
    QCOMPARE(Describe(document), paragraphs);
}

void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("code page 1252") << QByteArray(R"({\rtf1\ansi caf\'e9 \'80})") << u"café €"_s;
    QTest::newRow("\\ansicpg") << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})")
                               << u"При"_s;
    // The font's charset wins over the document's code page: \'cf is Ï in 1252, but charset 204
    // makes it the Cyrillic П.
    QTest::newRow("font charset over \\ansicpg")
        << QByteArray(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 Arial;}}\f0 \'cf})")
        << u"П"_s;
    QTest::newRow("font without charset takes \\ansicpg")
        << QByteArray(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\f0 \'cf})") << u"П"_s;
    QTest::newRow("Mac") << QByteArray(R"({\rtf1\mac \'8e})") << u"é"_s;
    // The second byte of a pair may be a plain letter: 83 followed by A (41) is one character, ア,
    // so the reader must not take the A as text of its own.
    QTest::newRow("double-byte with a letter as second byte")
        << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'83A\'93\'fa})")
        << u"ア日"_s;
    QTest::newRow("Big5") << QByteArray(
                                 R"({\rtf1\ansi{\fonttbl{\f0\fcharset136 MingLiU;}}\f0 \'a4\'a4})")
                          << u"中"_s;
    QTest::newRow("\\u with one stand-in") << QByteArray(R"({\rtf1 \u8364?5})") << u"€5"_s;
    QTest::newRow("\\uc0") << QByteArray(R"({\rtf1\uc0\u8364 5})") << u"€5"_s;
    QTest::newRow("\\uc2 with hex stand-ins")
        << QByteArray(R"({\rtf1\uc2\u26085\'93\'fa!})") << u"日!"_s;
    QTest::newRow("\\uc scoped to its group")
        << QByteArray(R"({\rtf1{\uc2\u26085\'93\'fa}\u26412?})") << u"日本"_s;
    QTest::newRow("negative \\u, surrogate pair")
        << QByteArray(R"({\rtf1 \u-10179?\u-8704?})") << u"😀"_s;
    QTest::newRow("stand-ins end with the group")
        << QByteArray(R"({\rtf1 {\uc3\u8364 a}bc})") << u"€bc"_s;
    QTest::newRow("symbol words")
        << QByteArray(R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_})")
        << u"—–•‘’“”\u00a0\u2011"_s;
    QTest::newRow("escapes") << QByteArray(R"({\rtf1 \\\{\}})") << u"\\{}"_s;
    // A backslash before a line end counts as \par, which is why d and e are separate paragraphs.
    QTest::newRow("line, tab, paragraphs")
        << QByteArray("{\\rtf1 a\\line b\\tab c\\par d\\\r\ne\\par}") << u"a\nb\tc\nd\ne"_s;
    QTest::newRow("line ends in the file are not text")
        << QByteArray("{\\rtf1 a\r\nb\nc}") << u"abc"_s;
    QTest::newRow("a closing \\par adds no paragraph") << QByteArray(R"({\rtf1 a\par})") << u"a"_s;
    // The first \par ends "a" and the second ends an empty paragraph; being last, it opens no
    // third one.
    QTest::newRow("an empty paragraph before it does")
        << QByteArray(R"({\rtf1 a\par\par})") << u"a\n"_s;
    QTest::newRow("unknown words are ignored")
        << QByteArray(R"({\rtf1\foo12 a\bar b\zzz-3 c})") << u"abc"_s;
}

void TestRtfReader::characters()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(ReadText(rtf), text);
}

void TestRtfReader::destinations_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown \\* destination")
        << QByteArray(R"({\rtf1 a{\*\foo bar{\b x}}b})") << u"ab"_s;
    QTest::newRow("known \\* destination")
        << QByteArray(R"({\rtf1 a{\*\generator Writer 1.0;}b})") << u"ab"_s;
    QTest::newRow("picture with binary data")
        << QByteArray("{\\rtf1 a{\\pict\\wmetafile8\\bin4 }}{\\ b}c}") << u"ac"_s;
    QTest::newRow("picture as hex")
        << QByteArray(R"({\rtf1 a{\pict\pngblip 89504e47}b})") << u"ab"_s;
    QTest::newRow("tables of the header")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;})"
                      R"({\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}x})")
        << u"x"_s;
    QTest::newRow("field shows its result")
        << QByteArray(R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}})")
        << u"link"_s;
    // With no \pn group to describe a list, the \pntext mark is kept as ordinary text.
    // listsAndStrikeOut covers the case where \pn turns it into a real list.
    QTest::newRow("bullet text is shown")
        << QByteArray(R"({\rtf1{\pntext\'b7\tab}item})") << u"·\titem"_s;
    QTest::newRow("headers and footnotes are not")
        << QByteArray(R"({\rtf1{\header H}a{\footnote F}b})") << u"ab"_s;
}

void TestRtfReader::destinations()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(ReadText(rtf), text);
}

// As rich-edit controls write them: \pn at a list's first item, \pntext
// before each, both lasting until \pard.
void TestRtfReader::listsAndStrikeOut()
{
    QTextDocument document;
    UseTestBaseFont(&document);
    // Only "apples" carries the bullet \pn; "pears" has just \pntext and must still join the list.
    // The \pard before "done" ends it, and the \pard before "alpha" separates the lettered list
    // from the numbered one.
    ReadRtf(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset2 Symbol;}})"
            R"(\pard\f0\fs20 Shopping:\par {\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0)"
            R"({\pntxtb\'B7}}\fi-720\li720 apples\par {\pntext\f1\'B7\tab}\b pears\b0\par )"
            R"(\pard done\par {\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec)"
            R"({\pntxta.}}\fi-720\li720 first\par {\pntext\f0 2.\tab}second\par \pard )"
            R"({\pntext\f0 a.\tab}{\*\pn\pnlvlbody\pnlcltr{\pntxta.}}alpha\par \pard )"
            R"(\strike gone\strike0  kept \striked1 twice\par })",
            &document);
    // The marks come from the document's lists, not from its text, so a \pntext left in as text
    // would show up after the signature and fail the comparison.
    QCOMPARE(
        Describe(document),
        (QStringList{u"L«Arial 10»Shopping:"_s, u"L\u2022 «Arial 10»apples"_s,
                     u"L\u2022 «Arial 10 b»pears"_s, u"L«Arial 10»done"_s, u"L1. «Arial 10»first"_s,
                     u"L2. «Arial 10»second"_s, u"La. «Arial 10»alpha"_s,
                     u"L«Arial 10 s»gone«Arial 10» kept «Arial 10 s»twice"_s}));
}

void TestRtfReader::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("truncated") << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0 Ari)") << QString();
    QTest::newRow("truncated in text") << QByteArray(R"({\rtf1 {\b Hello)") << u"Hello"_s;
    QTest::newRow("truncated after backslash") << QByteArray(R"({\rtf1 Hi\)") << u"Hi"_s;
    QTest::newRow("truncated hex") << QByteArray(R"({\rtf1 Hi\'4)") << u"Hi"_s;
    QTest::newRow("bad hex") << QByteArray(R"({\rtf1 a\'zzb})") << u"azzb"_s;
    // The first brace closes the document, so "b" is dropped. In the next row no group was ever
    // open, and the "a" after the stray braces is kept.
    QTest::newRow("text after the document") << QByteArray(R"({\rtf1 a}}}b)") << u"a"_s;
    QTest::newRow("stray closing braces") << QByteArray(R"(}}a)") << u"a"_s;
    QTest::newRow("only braces") << QByteArray("{}{}{}") << QString();
    QTest::newRow("huge numbers")
        << QByteArray(
               R"({\rtf1\fs99999999999999999999 a\u99999999999 b\cf99999999 c\f-99999999999 d)"
               R"(\ansicpg99999999999 e\'e9})")
        << u"acde\u00e9"_s;
    QTest::newRow("deep nesting") << QByteArray(100000, '{') + "deep" << u"deep"_s;
    // 2000 braces opened less 1999 closed leaves one group open, so "y" is still inside the
    // document.
    QTest::newRow("deep nesting, closed")
        << QByteArray(2000, '{') + "x" + QByteArray(1999, '}') + "y" + QByteArray(5, '}')
        << u"xy"_s;
    QTest::newRow("\\bin longer than the input")
        << QByteArray(R"({\rtf1 a\bin99999999999 bcdef})") << u"a"_s;
    QTest::newRow("\\bin negative") << QByteArray(R"({\rtf1 a\bin-5 b})") << u"ab"_s;
    QTest::newRow("\\uc huge") << QByteArray(R"({\rtf1{\uc99999999999\u65 abc}x})") << u"Ax"_s;
    // The length is given because the text holds a NUL, which would otherwise end it. The literal
    // is split so that the "c" is not read as a further hex digit of \x01.
    QTest::newRow("control bytes") << QByteArray("{\\rtf1 a\0b\x01"
                                                 "c\x7f}",
                                                 14)
                                   << u"abc\x7f"_s;
    QTest::newRow("word longer than any") << "\\" + QByteArray(100000, 'a') + " x" << u"x"_s;
    QTest::newRow("raw 8-bit text") << QByteArray("{\\rtf1 caf\xe9}") << u"café"_s;
    QTest::newRow("colour and font numbers out of range")
        << QByteArray(R"({\rtf1{\colortbl;}\cf7 a\f99 b\cf-1 c})") << u"abc"_s;
}

void TestRtfReader::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(ReadText(rtf), text);
}

// The check is mainly that ReadRtf returns at all, as even an empty QTextDocument has one block.
void TestRtfReader::randomInputNeverFails()
{
    // Pieces of RTF in random order: the reader must take them all.
    static const char* const pieces[] = {
        "{",     "}",         "\\",         "\\par ", "\\b",
        "\\'",   "\\'e9",     "\\u-",       "\\uc2",  "\\bin3 ",
        "\\*",   "\\fonttbl", "\\colortbl", "\\f",    "\\fcharset128",
        "\\'83", "\\fs",      "\\cf1",      ";",      "x",
        "\\qc",  "9",         " ",          "\r\n"};
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    QRandomGenerator random(20020315);
    for (int round = 0; round < 500; ++round) {
        QByteArray rtf = "{\\rtf1";
        const int count = random.bounded(200);
        // Pieces are joined without separators and so form new words: "\\f" then "9" becomes \f9,
        // and "\\bin3 " swallows what comes next.
        for (int i = 0; i < count; ++i)
            rtf += pieces[random.bounded(int(std::size(pieces)))];
        QTextDocument document;
        ReadRtf(rtf, &document);
        QVERIFY(document.blockCount() >= 1);
    }
}

void TestRtfReader::insertsAtCursor()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // The two line ends leave the cursor in empty block 2, so "Body" lands there and "second" in
    // block 3.
    cursor.insertText(u"Date: 1/2/2003\n\n"_s);
    InsertRtf(u"{\\rtf1 {\\b Body}\\par \\qc second\\par }"_s, cursor);
    // One line end is enough to put the footer right below "second", which shows that the closing
    // \par added no paragraph.
    cursor.insertText(u"\nFooter"_s);
    QCOMPARE(PlainLines(document), u"Date: 1/2/2003\n\nBody\nsecond\nFooter"_s);
    QCOMPARE(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);

    // An empty first paragraph ends the one at the cursor without restyling it.
    cursor.setPosition(document.findBlockByNumber(3).position() + 6);
    InsertRtf(u"{\\rtf1 \\par tail}"_s, cursor);
    QCOMPARE(PlainLines(document), u"Date: 1/2/2003\n\nBody\nsecond\ntail\nFooter"_s);
    QCOMPARE(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignHCenter);
}

// InsertRtf takes characters rather than bytes: those already in Unicode pass through as they are,
// while \'cf is still decoded by the code page, 1251 here.
void TestRtfReader::unicodeTextStandsForItself()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    InsertRtf(u"{\\rtf1\\ansi\\ansicpg1251 日本 \\'cf}"_s, cursor);
    QCOMPARE(PlainLines(document), u"日本 П"_s);
}

// Runs on a QCoreApplication, so no display is needed. The class is declared in a source file,
// which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestRtfReader)
#include "test_rtf_reader.moc"
