/*
 * Drives a RichTextBox through its properties, its RTF and real key presses, and checks what it
 * then holds, reports and stores. Most formatted content is written in a short notation that
 * Build() turns into a document and Describe() turns back, so whole paragraphs compare as strings.
 * Long paragraphs are held as several text blocks, called parts, and the tests for them compare
 * the box with a plain QTextDocument that has no cuts, since a cut must not show in text, RTF,
 * positions or copies. Each test makes its own boxes; the clipboard and the keyboard focus are
 * what they share, so tests that send keys to the focus widget first show and activate their box.
 */
#include "controls/richtextbox.h"
#include "formats/rtf_writer.h"
#include "formats/stored_text.h"
#include "formats/test_rtf_support.h"
#include "support/pressed_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestRtfBox : public QObject {
    Q_OBJECT
private slots:
    void selectionProperties_data();
    void selectionProperties();
    void settersApplyToSelection();
    void settersApplyToWhatIsTypedNext();
    void fractionalSizeSurvivesStorage();
    void textAndSelection();
    void selectionChangeSignal();
    void textRtfReplacesEverything();
    void composesAPrintedPage();
    void baseFontFromSetFont();
    void lockedRefusesTyping();
    void pastesAndCopiesRichText();
    void longWordsWrapAnywhere_data();
    void longWordsWrapAnywhere();
    void longParagraphsStoredWhole_data();
    void longParagraphsStoredWhole();
    void typingAtACut_data();
    void typingAtACut();
    void partsCutAsTheyGrow();
    void copyAcrossACut();
    void printedDocumentKeepsParagraphsWhole();
    void alignmentTakesEveryPart();
};

namespace {

// "Bold plain" then "red" (9.75 pt italic red); then a centred paragraph.
// Positions: B0..d3, " plain" 4..9, "red" 10..12, break 13, "Centred" 14..20.
const QStringList kContent = {u"L«Arial 10 b»Bold«Arial 10» plain«Arial 9.75 i #ff0000»red"_s,
                              u"C«Courier New 12 u»Centred"_s};

// Goes through RTF: the paragraphs are built in a separate document, written as RTF and read by
// the box. A test that starts here therefore depends on the writer and the reader too.
void Load(RichTextBox& box, const QStringList& paragraphs)
{
    QTextDocument document;
    UseTestBaseFont(&document);
    Build(paragraphs, &document);
    box.setBaseFont(u"Arial"_s, 10);
    box.setTextRTF(QString::fromLatin1(WriteRtf(document)));
}

// The length counts from the start position, so the start is set first.
void Select(RichTextBox& box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

// Gives one string per paragraph in the notation of kContent: a letter for the alignment, then
// each run of text after its font in guillemets. An empty paragraph is "-".
QStringList DescribeBox(const RichTextBox& box) { return Describe(*box.document()); }

QString Repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// 9,000 characters of short words: one paragraph the box holds in parts.
const QString kLongParagraph = Repeated(u"abcde "_s, 1500);

// The RTF and text the box gave for a stored text while it held each
// paragraph in one block.
QString StoredWhole(const RichTextBox& box, const QString& stored)
{
    QTextDocument whole;
    // Both sides of a comparison need the same default font, or the RTF would differ in more than
    // the cuts.
    whole.setDefaultFont(box.document()->defaultFont());
    QTextCursor cursor(&whole);
    InsertStoredText(stored, cursor);
    return QString::fromLatin1(WriteRtf(whole));
}

// The box shown with the focus, holding the text.
void ShowFocused(RichTextBox& box, const QString& stored)
{
    box.resize(300, 120);
    box.show();
    box.activateWindow();
    box.setFocus();
    // Keys go to the widget that has the focus, so the window must be active first. QVERIFY
    // returns without a value, which is why this helper is void.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setBaseFont(u"Arial"_s, 10);
    box.setTextRTF(stored);
}

// Where the first cut lies, as the box counts positions.
int FirstCut(const RichTextBox& box) { return box.document()->findBlockByNumber(1).position() - 1; }

} // namespace

void TestRtfBox::selectionProperties_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QVariant>("bold");
    QTest::addColumn<QVariant>("italic");
    QTest::addColumn<QVariant>("underline");
    QTest::addColumn<QVariant>("alignment");
    QTest::addColumn<QVariant>("font");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QVariant>("colour");
    // An invalid QVariant is the answer for a property that differs within the selection.
    const QVariant mixed;
    const QVariant yes(true), no(false), arial(u"Arial"_s), ten(10.0);
    // Colours have red in the lowest byte and blue in the highest, so 0x0000FF is red, written
    // #ff0000 in the notation. Alignments are 0 for left, 1 for right and 2 for centre.
    const QVariant black(qint64(0)), red(qint64(0x0000FF)), left(0), centre(2);
    QTest::newRow("caret in bold") << 2 << 0 << yes << no << no << left << arial << ten << black;
    QTest::newRow("bold word") << 0 << 4 << yes << no << no << left << arial << ten << black;
    // Characters 1 to 6 are "old pl": bold for three and plain for three, alike in all else.
    QTest::newRow("partly bold") << 1 << 6 << mixed << no << no << left << arial << ten << black;
    QTest::newRow("9.75 pt red") << 10 << 3 << no << yes << no << left << arial << QVariant(9.75)
                                 << red;
    // Characters 8 to 11 are "inre". Italic, size and colour change in the middle, while the font
    // name stays Arial.
    QTest::newRow("mixed size and colour")
        << 8 << 4 << no << mixed << no << left << arial << mixed << mixed;
    // Takes "ed", the break and "Ce". Neither side is bold, so bold is a plain no while the rest
    // is mixed.
    QTest::newRow("across paragraphs")
        << 11 << 5 << no << mixed << mixed << mixed << mixed << mixed << mixed;
    QTest::newRow("caret in the centred line")
        << 16 << 0 << no << no << yes << centre << QVariant(u"Courier New"_s) << QVariant(12.0)
        << black;
    QTest::newRow("caret at a paragraph's start takes what follows")
        << 14 << 0 << no << no << yes << centre << QVariant(u"Courier New"_s) << QVariant(12.0)
        << black;
    // The break takes the format of the text before it, here the red italic.
    QTest::newRow("only the paragraph break")
        << 13 << 1 << no << yes << no << left << arial << QVariant(9.75) << red;
}

void TestRtfBox::selectionProperties()
{
    QFETCH(int, start);
    QFETCH(int, length);
    RichTextBox box;
    Load(box, kContent);
    Select(box, start, length);
    // Checked first, because the properties below mean nothing if the selection is not the one
    // asked for.
    QCOMPARE(box.SelStart(), start);
    QCOMPARE(box.SelLength(), length);
    QTEST(box.SelBold(), "bold");
    QTEST(box.SelItalic(), "italic");
    QTEST(box.SelUnderline(), "underline");
    QTEST(box.SelAlignment(), "alignment");
    QTEST(box.SelFontName(), "font");
    QTEST(box.SelFontSize(), "size");
    QTEST(box.SelColor(), "colour");
}

void TestRtfBox::settersApplyToSelection()
{
    RichTextBox box;
    Load(box, kContent);
    Select(box, 1, 15); // from "old" into "Ce"
    box.setSelBold(true);
    // Takes the italic from "red", so it ends up with the same format as "old plain", and the
    // result shows one run, "old plainred".
    box.setSelItalic(false);
    box.setSelUnderline(true);
    box.setSelFontName(u"Times New Roman"_s);
    box.setSelFontSize(14);
    box.setSelColor(0x00FFFF); // yellow
    // Alignment belongs to whole paragraphs: both become right-aligned though each is selected in
    // part, while "B" and "ntred" keep their character formats.
    box.setSelAlignment(1);
    QCOMPARE(DescribeBox(box),
             (QStringList{u"R«Arial 10 b»B«Times New Roman 14 b u #ffff00»old plainred"_s,
                          u"R«Times New Roman 14 b u #ffff00»Ce«Courier New 12 u»ntred"_s}));
    box.setSelAlignment(7); // not an alignment: nothing changes
    QCOMPARE(box.SelAlignment(), QVariant(1));
}

void TestRtfBox::settersApplyToWhatIsTypedNext()
{
    // As a new entry starts: empty box, the user's defaults, bold on.
    RichTextBox box;
    box.setTextRTF(QString());
    box.setBaseFont(u"Arial"_s, 12);
    box.setSelBold(true);
    box.setSelFontName(u"Courier New"_s);
    box.setSelFontSize(16);
    box.setSelColor(0xFF0000); // blue
    // The getters report the format waiting for the next key, although the box is still empty.
    QCOMPARE(box.SelBold(), QVariant(true));
    QCOMPARE(box.SelColor(), QVariant(qint64(0xFF0000)));
    QTest::keyClicks(&box, u"Hi"_s);
    QCOMPARE(DescribeBox(box), QStringList{u"L«Courier New 16 b #0000ff»Hi"_s});
}

void TestRtfBox::fractionalSizeSurvivesStorage()
{
    RichTextBox writer;
    writer.setBaseFont(u"Arial"_s, 10);
    // RTF's \fs counts half points, and 9.75 pt would be 19.5 of them, so the size has to be
    // stored in some other way to come back exactly.
    writer.setSelFontSize(9.75);
    writer.setSelText(u"small"_s);
    RichTextBox reader;
    // The reader is given no base font, so the size can come from the stored text alone.
    reader.setTextRTF(writer.TextRTF());
    Select(reader, 0, 5);
    QCOMPARE(reader.SelFontSize(), QVariant(9.75));
}

void TestRtfBox::textAndSelection()
{
    RichTextBox box;
    box.setTextRTF(u"ab\r\n\r\ncd"_s); // not RTF: plain text
    QCOMPARE(box.Text(), u"ab\r\n\r\ncd"_s);
    // A paragraph break counts as one position, though Text() and SelText() give it as CR LF.
    // Positions 1 to 3 are "b" and two breaks, which makes five characters of text.
    Select(box, 1, 3);
    QCOMPARE(box.SelText(), u"b\r\n\r\n"_s);
    // A lone LF makes a paragraph break just as CR LF does, and Text() gives both back as CR LF.
    box.setSelText(u"X\r\nY\nZ"_s);
    QCOMPARE(box.Text(), u"aX\r\nY\r\nZcd"_s);
    // "a", "X", break, "Y", break and "Z" are six positions.
    QCOMPARE(box.SelStart(), 6); // after the inserted text
    QCOMPARE(box.SelLength(), 0);

    Select(box, 2, -4); // a negative length selects nothing
    QCOMPARE(box.SelLength(), 0);
    // A start past the end is moved to the end: "aX", break, "Y", break, "Zcd" is 8 positions.
    Select(box, 100, 0);
    QCOMPARE(box.SelStart(), 8);
    // A length that runs past the end stops there, so "cd" is left.
    Select(box, 6, 100);
    QCOMPARE(box.SelText(), u"cd"_s);
    // A negative start counts as 0.
    Select(box, -3, 1);
    QCOMPARE(box.SelText(), u"a"_s);
}

void TestRtfBox::selectionChangeSignal()
{
    RichTextBox box;
    QSignalSpy spy(&box, &RichTextBox::SelChange);
    Load(box, kContent);
    QCOMPARE(spy.count(), 1); // the text was replaced

    // How an entry is shown: start 0, length 1, then length 0.
    box.setSelStart(0);
    box.setSelLength(1);
    box.setSelLength(0);
    // The caret was already at 0, so setting the start gave no signal. The two changes of length
    // gave one each: 1 + 2 = 3.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), 0);

    box.setSelStart(0); // no move, no signal
    QCOMPARE(spy.count(), 3);
    QTest::keyClicks(&box, u"x"_s);
    QCOMPARE(spy.count(), 4);
    // The RTF goes in at the caret, after the typed "x", and counts as one change of selection.
    box.setSelRTF(u"{\\rtf1 {\\b y}}"_s);
    QCOMPARE(spy.count(), 5);
    QCOMPARE(box.Text().left(3), u"xyB"_s);
}

void TestRtfBox::textRtfReplacesEverything()
{
    RichTextBox box;
    Load(box, {u"C«Arial 20 b #ff0000»old"_s});
    // An empty text clears the formats as well: the centring, size and colour of the old paragraph
    // must not carry over to what follows.
    box.setTextRTF(QString());
    QCOMPARE(box.Text(), QString());
    QCOMPARE(box.SelAlignment(), QVariant(0));
    QCOMPARE(box.SelBold(), QVariant(false));
    // Even an empty box stores one paragraph. \fs20 is the 10 pt base font in half points.
    QCOMPARE(box.TextRTF(),
             u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
             "{\\colortbl\\red0\\green0\\blue0;}\r\n"
             "\\pard\\plain\\f0\\fs20 \r\n"
             "\\par }"_s);
    QCOMPARE(box.BaseFontName(), u"Arial"_s);
    QCOMPARE(box.BaseFontSize(), 10.0);

    Load(box, kContent);
    // Loading leaves the caret at the start, not behind the text.
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(DescribeBox(box), kContent);
    RichTextBox copy;
    copy.setBaseFont(u"Arial"_s, 10);
    copy.setTextRTF(box.TextRTF());
    // Reading the RTF and writing it again must give the same characters, so an entry does not
    // change by being opened and stored.
    QCOMPARE(copy.TextRTF(), box.TextRTF());
}

void TestRtfBox::composesAPrintedPage()
{
    // A page: a plain header, the entry's RTF, then a footer made rich text in
    // a second box whose font is Arial 9.75 bold.
    RichTextBox page;
    RichTextBox footer;
    QFont bold(u"Arial"_s);
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    // The font set here becomes the footer's base font, which the plain text put in below takes
    // on.
    footer.setFont(bold);

    QTextDocument entry;
    UseTestBaseFont(&entry);
    Build({u"L«Arial 10»Dear diary,"_s, u"C«Arial 20 #ff0000»big red end"_s}, &entry);

    const QString header = u"Date: 3/15/2002     Time: 1405       Title: Spring\r\n\r\n"_s;
    page.setSelText(header);
    // Any start past the end becomes the end, so INT_MAX appends without asking for the length.
    page.setSelStart(INT_MAX);
    page.setSelRTF(QString::fromLatin1(WriteRtf(entry)));
    const QString footerText =
        u"\r\n\r\nPerson: Ann     Category: Walks\r\nPrinted: 03/15/02  02:05 PM\r\n"_s;
    footer.setTextRTF(QString());
    footer.setSelText(footerText);
    page.setSelStart(INT_MAX);
    page.setSelRTF(footer.TextRTF());

    QCOMPARE(page.Text(), header + u"Dear diary,\r\nbig red end"_s + footerText);
    // characterCount() includes the last paragraph's own separator, so the end position is one
    // less.
    QCOMPARE(page.SelStart(), page.document()->characterCount() - 1);
    const QStringList lines = DescribeBox(page);
    // The header's text and its empty line are paragraphs 0 and 1, so the entry is 2 and 3. Its
    // formats must match those of the document it came from.
    QCOMPARE(lines.mid(2, 2), Describe(entry));
    // The footer's first break ends "big red end" and its second leaves an empty paragraph. Its
    // closing break leaves another one at the end.
    QCOMPARE(lines.mid(4), (QStringList{u"-"_s, u"L«Arial 9.75 b»Person: Ann     Category: Walks"_s,
                                        u"L«Arial 9.75 b»Printed: 03/15/02  02:05 PM"_s, u"-"_s}));
}

void TestRtfBox::baseFontFromSetFont()
{
    RichTextBox box;
    box.setFont(QFont(u"Courier New"_s, 14));
    QCOMPARE(box.BaseFontName(), u"Courier New"_s);
    box.setSelText(u"x"_s);
    QVERIFY(box.TextRTF().contains(u"{\\f0\\fnil Courier New;}"));
    // 14 pt is 28 half points.
    QVERIFY(box.TextRTF().contains(u"\\plain\\f0\\fs28 x"));
}

void TestRtfBox::lockedRefusesTyping()
{
    RichTextBox box;
    Load(box, kContent);
    // The lock holds for the keyboard. Setters called by the program still work, as the steps
    // below show.
    box.setLocked(true);
    QVERIFY(box.Locked());
    QTest::keyClicks(&box, u"typed"_s);
    QCOMPARE(DescribeBox(box), kContent);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier); // selecting still works
    QCOMPARE(box.SelText(), u"B"_s);
    Select(box, 0, 4); // the program still formats and replaces
    box.setSelItalic(true);
    QCOMPARE(box.SelItalic(), QVariant(true));
    box.setLocked(false);
    // "Bold" is still selected, so the key replaces it and the text starts with "T plain".
    QTest::keyClicks(&box, u"T"_s);
    QCOMPARE(box.Text().left(3), u"T p"_s);
}

void TestRtfBox::pastesAndCopiesRichText()
{
    RichTextBox source;
    Load(source, kContent);
    Select(source, 10, 3);
    source.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasFormat(u"text/rtf"_s));
    // 195 is 9.75 pt in twentieths of a point, the exact size that \fs has no whole number for.
    QVERIFY(copied->data(u"text/rtf"_s).contains("\\dbfstw195"));

    RichTextBox box;
    box.setBaseFont(u"Arial"_s, 10);
    box.setSelText(u"ab"_s);
    box.setSelStart(1);
    // The caret stands between "a" and "b", and moves behind what is pasted.
    box.paste();
    QCOMPARE(DescribeBox(box), QStringList{u"L«Arial 10»a«Arial 9.75 i #ff0000»red«Arial 10»b"_s});

    // Rich text from another program.
    auto* other = new QMimeData;
    // The clipboard takes ownership of this object in setMimeData(), so the test does not delete
    // it.
    other->setData(u"application/rtf"_s, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20{\\ul u}}");
    // Plain text is offered beside the RTF. The box must choose the RTF, so "u" arrives underlined
    // and "plain" does not appear.
    other->setText(u"plain"_s);
    QApplication::clipboard()->setMimeData(other);
    box.paste();
    QCOMPARE(DescribeBox(box),
             QStringList{u"L«Arial 10»a«Arial 9.75 i #ff0000»red«Arial 10 u»u«Arial 10»b"_s});
}

void TestRtfBox::longWordsWrapAnywhere_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("typed"); // at the word's end
    QTest::addColumn<bool>("anywhereBefore");
    QTest::addColumn<bool>("anywhereAfter");
    // A word of 1000 letters still wraps as a word; one more letter makes the box break lines
    // anywhere.
    const QString longest = QString(1000, u'w');
    QTest::newRow("a letter makes it too long") << longest << u"s"_s << false << true;
    // Starts with 1001 letters, and Backspace brings it down to 1000.
    QTest::newRow("taken back to the longest") << longest + u"w"_s << u"\b"_s << true << false;
    // Both words have 1001 letters. Backspace shortens the last one, but the first still needs the
    // other wrap mode.
    QTest::newRow("another long word keeps it")
        << longest + u"w "_s + longest + u"w"_s << u"\b"_s << true << true;
}

// A word longer than any line is shown whole, each line inside the box, and
// stored back as it came.
void TestRtfBox::longWordsWrapAnywhere()
{
    QFETCH(QString, word);
    QFETCH(QString, typed);
    QFETCH(bool, anywhereBefore);
    QFETCH(bool, anywhereAfter);
    RichTextBox box;
    box.resize(300, 120);
    box.show();
    box.activateWindow();
    box.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setTextRTF(word);
    QCOMPARE(box.wordWrapMode() == QTextOption::WrapAnywhere, anywhereBefore);
    // The text is one block here, so the first block's layout covers all of it.
    const QTextLayout* layout = box.document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 1);
    int shown = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= box.viewport()->width());
        // The line lengths must add up to the whole text, which shows that no character was left
        // out of the lines.
        shown += layout->lineAt(i).textLength();
    }
    QCOMPARE(shown, word.size());

    RichTextBox stored;
    stored.setTextRTF(box.TextRTF());
    QCOMPARE(stored.Text(), word);

    box.setSelStart(int(word.size()));
    for (const QChar key : typed) {
        // "\b" in the data stands for the Backspace key, which has to be sent by its key code.
        if (key == u'\b')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }
    QCOMPARE(box.wordWrapMode() == QTextOption::WrapAnywhere, anywhereAfter);
}

void TestRtfBox::longParagraphsStoredWhole_data()
{
    QTest::addColumn<QString>("stored");
    QTextDocument formatted;
    UseTestBaseFont(&formatted);
    // The first paragraph has 18,000 characters. Its bold run covers 3900 to 4199 and so lies
    // across position 4000, the greatest length of a part. The second paragraph is centred, so its
    // parts have to keep that too.
    Build({u"L«Arial 10»"_s + kLongParagraph.left(3900) + u"«Arial 10 b»"_s +
               kLongParagraph.mid(3900, 300) + u"«Arial 9.75 i #ff0000»"_s +
               kLongParagraph.mid(4200) + kLongParagraph,
           u"C«Arial 10»"_s + kLongParagraph},
          &formatted);
    // 20,000 letters without a blank leave no gap between words to cut at.
    QTest::newRow("a long word") << Repeated(u"abcdefghij"_s, 2000);
    QTest::newRow("short words") << Repeated(kLongParagraph, 3);
    QTest::newRow("formatted runs across cuts") << QString::fromLatin1(WriteRtf(formatted));
    QTest::newRow("unicode") << Repeated(u"Grüße, 5 € 😀 中文 "_s, 1000);
    // The tab is character 4000, the last one that fits into a full first part.
    QTest::newRow("a tab at a cut") << QString(3999, u'x') + u"\t"_s + QString(6000, u'y');
    // Each emoji is two UTF-16 units. The "x" shifts them to odd positions, so one pair takes 3999
    // and 4000, and a cut after exactly 4000 units would split it.
    QTest::newRow("an emoji at a cut") << u"x"_s + Repeated(u"😀"_s, 6000);
    QTest::newRow("letters of two halves at a cut") << u"x"_s + Repeated(u"𝐀"_s, 6000);
}

// A long paragraph is held in parts, and stored, read and shown whole.
void TestRtfBox::longParagraphsStoredWhole()
{
    QFETCH(QString, stored);
    RichTextBox box;
    box.setBaseFont(u"Arial"_s, 10);
    box.setTextRTF(stored);
    QVERIFY(box.document()->blockCount() > 2);
    QCOMPARE(box.TextRTF(), StoredWhole(box, stored));
    QCOMPARE(box.Text(), ReaderText(stored));
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        // length() counts the block's separator, which is not part of the text.
        QVERIFY(block.length() - 1 <= 4000);
        // Must come before the next check, as back() needs a text that is not empty.
        QVERIFY(!block.text().isEmpty());
        QVERIFY(!block.text().back().isHighSurrogate());
    }
}

// Keys at a cut act as in one paragraph (in "abcde abcde ...", the caret
// at the first cut): the text changed there, kept whole.
void TestRtfBox::typingAtACut_data()
{
    // Besides letters, the keys use single characters that PressKeys() turns into presses: "<" and
    // ">" for Left and Right, "\x7f" for Delete, "\x17" for Ctrl+Backspace, "\x1a" for undo.
    QTest::addColumn<QString>("keys");
    // from, removed and added describe the expected edit of the uncut text. Backspace thrice takes
    // three characters starting three before the cut: -3, 3 and nothing added.
    QTest::addColumn<int>("from"); // from the cut
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("added");
    QTest::newRow("a letter") << u"x"_s << 0 << 0 << u"x"_s;
    QTest::newRow("Backspace") << u"\b"_s << -1 << 1 << QString();
    QTest::newRow("Backspace thrice") << u"\b\b\b"_s << -3 << 3 << QString();
    QTest::newRow("Delete") << u"\x7f"_s << 0 << 1 << QString();
    // The caret stands behind a blank, so the word and its blank go together: "abcde " is 6
    // characters.
    QTest::newRow("Ctrl+Backspace") << u"\x17"_s << -6 << 6 << QString();
    QTest::newRow("Left, a letter") << u"<x"_s << -1 << 0 << u"x"_s;
    QTest::newRow("Right, a letter") << u">x"_s << 1 << 0 << u"x"_s;
    QTest::newRow("Return") << u"\r"_s << 0 << 0 << u"\r\n"_s;
    QTest::newRow("Return, a letter") << u"\rx"_s << 0 << 0 << u"\r\nx"_s;
    QTest::newRow("Return undone") << u"\r\x1a"_s << 0 << 0 << QString();
    QTest::newRow("Backspace undone") << u"\b\x1a"_s << 0 << 0 << QString();
}

void TestRtfBox::typingAtACut()
{
    QFETCH(QString, keys);
    QFETCH(int, from);
    QFETCH(int, removed);
    QFETCH(QString, added);
    RichTextBox box;
    ShowFocused(box, kLongParagraph);
    const int cut = FirstCut(box);
    box.setSelStart(cut);
    // The position must come back as it was set, although a cut lies there.
    QCOMPARE(box.SelStart(), cut);
    PressKeys(keys);
    // The same edit is made on a plain string. For Return and "x" the added text has three
    // characters, but the break is one position, so the caret is expected at cut + 2.
    const QString expected = QString(kLongParagraph).replace(cut + from, removed, added);
    QCOMPARE(box.Text(), expected);
    QCOMPARE(box.TextRTF(), StoredWhole(box, expected));
    // Qt puts the caret of an undone step where it chooses.
    if (!keys.contains(u'\x1a'))
        QCOMPARE(box.SelStart(),
                 cut + from + int(added.size()) - (added.startsWith(u'\r') ? 1 : 0));
    // No key may leave an empty part behind, for instance after the text around the cut is
    // deleted.
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        QVERIFY(!block.text().isEmpty());
}

// Typing into a paragraph past the longest part cuts it; one undo takes
// the letter and the cut back.
void TestRtfBox::partsCutAsTheyGrow()
{
    RichTextBox box;
    // 5 * 1600 is 8000 characters, the most that stays in one block. A paragraph is cut once it
    // grows past that, into parts of at most 4000.
    const QString longest = Repeated(u"abcd "_s, 1600);
    ShowFocused(box, longest);
    QCOMPARE(box.document()->blockCount(), 1);
    box.setSelStart(int(longest.size()));
    PressKeys(u"x"_s);
    // 8001 characters don't fit into two parts of 4000, so there are three.
    QCOMPARE(box.document()->blockCount(), 3);
    QCOMPARE(box.Text(), longest + u"x"_s);
    QCOMPARE(box.TextRTF(), StoredWhole(box, longest + u"x"_s));
    PressKeys(u"\x1a"_s);
    QCOMPARE(box.document()->blockCount(), 1);
    QCOMPARE(box.Text(), longest);
}

// A copy of a selection across a cut holds no break there.
void TestRtfBox::copyAcrossACut()
{
    RichTextBox box;
    ShowFocused(box, kLongParagraph);
    const int cut = FirstCut(box);
    // Takes four characters from each side of the cut.
    Select(box, cut - 4, 8);
    const QString selected = kLongParagraph.mid(cut - 4, 8);
    QCOMPARE(box.SelText(), selected);
    PressKeys(u"\x03"_s);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), selected);
    // In Qt's HTML each block is a "<p " element, so a second one would mean that the cut was
    // copied as a paragraph break.
    QCOMPARE(copied->html().count(u"<p "_s), 1);
    QCOMPARE(QString::fromLatin1(copied->data(u"text/rtf"_s)), StoredWhole(box, selected));
}

// A box composing a printed document, which the page lays out, holds a
// long paragraph as one.
void TestRtfBox::printedDocumentKeepsParagraphsWhole()
{
    RichTextBox page;
    // Set before any text goes in, so no long paragraph is cut on the way.
    page.setHoldsParagraphsInParts(false);
    page.setTextRTF(u"Date: 1/5/2027"_s);
    page.setSelStart(INT_MAX);
    // The text is not RTF and goes in as plain text. Its leading break ends the date line, so the
    // long paragraph is the second block.
    page.setSelRTF(u"\r\n"_s + kLongParagraph);
    QCOMPARE(page.document()->blockCount(), 2);
    QCOMPARE(page.Text(), u"Date: 1/5/2027\r\n"_s + kLongParagraph);
}

// Centring from the caret in one part centres the whole paragraph.
void TestRtfBox::alignmentTakesEveryPart()
{
    RichTextBox box;
    box.setBaseFont(u"Arial"_s, 10);
    box.setTextRTF(kLongParagraph + u"\r\nshort"_s);
    // Ten positions past the first cut, the caret is in the second part.
    box.setSelStart(FirstCut(box) + 10);
    box.setSelAlignment(2);
    // The first part is asked, though the alignment was set from the second.
    box.setSelStart(0);
    QCOMPARE(box.SelAlignment(), QVariant(2));
    QTextDocument centred;
    centred.setDefaultFont(box.document()->defaultFont());
    QTextCursor cursor(&centred);
    cursor.insertText(kLongParagraph);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centre);
    // A fresh block format keeps "short" from taking on the centring, which in the box must not
    // reach the next real paragraph either.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(u"short"_s);
    QCOMPARE(box.TextRTF(), QString::fromLatin1(WriteRtf(centred)));
}

// Supplies main() with a QApplication, needed for the widgets, the clipboard and the focus.
QTEST_MAIN(TestRtfBox)
#include "test_rtf_box.moc"
