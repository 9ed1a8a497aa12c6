// The reader text searched is read from the stored RTF without a document,
// and is exactly the text the document the entry is shown in holds.
#include "formats/rich_text.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "formats/stored_text.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <utility>

namespace {

const QString kHeader = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New "
    "Roman;}{\\f1\\fnil\\fcharset204 Arial Cyr;}{\\f2\\fnil\\fcharset128 MS Gothic;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 ");

// The document's text, as the entry's box holds it.
QString DocumentText(const QString& stored)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    InsertStoredText(stored, cursor);
    // toRawText keeps U+2029, U+2028 and non-breaking spaces as they are. toPlainText would turn
    // them into newlines and plain spaces, and a difference between the two readers could go
    // unnoticed.
    return document.toRawText();
}

// As the editor writes a document of these paragraphs, with a bold word.
QString EditorRtf(const QString& text)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 10));
    QTextCursor cursor(&document);
    cursor.insertText(text);
    cursor.setPosition(0);
    // With the anchor left at 0 this selects the first word only, so the RTF written has a change
    // of format in the middle of a paragraph.
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    return QString::fromLatin1(WriteRtf(document));
}

QString DataFile(const char* name)
{
    QFile file(QStringLiteral(DAYBROOK_TEST_DATA_DIR "/rtf/") + QLatin1String(name));
    // A file that cannot be opened gives an empty string, which the test rejects before comparing;
    // otherwise two empty texts would agree and the row would pass.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

class TestReaderText : public QObject {
    Q_OBJECT

private slots:
    void rtfTextIsTheDocumentsText_data()
    {
        QTest::addColumn<QString>("rtf");
        // Texts after the editor's header.
        const std::pair<const char*, const char16_t*> bodies[] = {
            {"paragraphs", u"One\\par Two\\par\\par Four\\par"},
            {"closing par adds none", u"Only\\par"},
            {"line and tab", u"a\\line b\\tab c\\cell d"},
            {"unicode with stand-in", u"caf\\u233?, \\u-3913?x \\u8364\\'80 done"},
            {"unicode without stand-in", u"{\\uc0\\u20320\\u22909} and {\\uc2\\u955 ab}c"},
            {"surrogate pair", u"party \\u-10180?\\u-8438? on"},
            {"code page 1252", u"Caf\\'e9 \\'93quoted\\'94 \\'85"},
            {"code page of a font", u"{\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} back"},
            {"double-byte code page", u"{\\f2 \\'82\\'a0\\'82\\'a2}!"},
            {"groups skipped",
             u"{\\*\\generator Riched20;}{\\info{\\title Secret}}{\\*\\unknown words}"
             u"{\\pict\\wmetafile8 0102}{\\header head}seen"},
            {"escaped characters", u"\\{braces\\} and \\\\ \\~nbsp\\_hyphen\\-soft"},
            {"named characters",
             u"\\emdash\\endash\\bullet\\lquote x\\rquote\\ldblquote y\\rdblquote"},
            {"list marks", u"{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}Item\\par"
                           u"\\pard{\\pntext\\f0 *\\tab}Mark kept\\par"},
            {"source line ends", u"split\r\nwords\\\r\nnew paragraph"},
            {"binary data", u"before\\bin4 {}\\x after"},
            {"characters above FF", u"Grüße σας 🎉 done"},
            {"controls dropped", u"a\x01\x1F b\\u0 c\\u8233 d\\u65532 e"},
            {"unclosed group", u"{open {deeper"},
            {"text past the end", u"inside} outside"},
        };
        // The added brace closes the header's group. In "unclosed group" it closes only the
        // innermost of three, so the text ends with two still open; in "text past the end" the
        // body has already closed the header's group itself.
        for (const auto& [name, text] : bodies)
            QTest::newRow(name) << kHeader + QString::fromUtf16(text) + u'}';
        QTest::newRow("stray braces") << QStringLiteral("{\\rtf1 a}}} b");
        QTest::newRow("no header") << QStringLiteral("{\\rtf");
        QTest::newRow("editor's paragraphs")
            << EditorRtf(QStringLiteral("Bold start\n\tTabbed line\n\nAfter an empty one é"));
        QTest::newRow("rich edit 1") << DataFile("richedit1.rtf");
        QTest::newRow("rich edit 2") << DataFile("richedit2.rtf");
    }
    void rtfTextIsTheDocumentsText()
    {
        QFETCH(QString, rtf);
        QVERIFY(!rtf.isEmpty());
        QCOMPARE(RtfText(rtf), DocumentText(rtf));
        // ReaderText must differ from the document's text in its line ends alone, which
        // WithLineBreaks writes here as CR LF.
        QCOMPARE(ReaderText(rtf), WithLineBreaks(DocumentText(rtf), u"\r\n"));
    }

    // Plain text keeps its own line ends as the box's paragraphs.
    void plainTextIsTheDocumentsText()
    {
        const QString plain = QStringLiteral("one\r\ntwo\rthree\nfour\u2028five");
        QCOMPARE(ReaderText(plain), WithLineBreaks(DocumentText(plain), u"\r\n"));
        // The literal fixes the result itself, since the line above would also pass if both sides
        // went wrong alike. CR LF counts as one break, so five words have four breaks between
        // them.
        QCOMPARE(ReaderText(plain), QStringLiteral("one\r\ntwo\r\nthree\r\nfour\r\nfive"));
    }
};

QTEST_MAIN(TestReaderText)
#include "test_reader_text.moc"
