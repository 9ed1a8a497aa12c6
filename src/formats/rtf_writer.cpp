/*
 * Turns a QTextDocument into RTF in one forward pass, and trims empty paragraphs from the end of
 * such RTF. Each block goes to WriteParagraph, which settles the paragraph words; WriteRuns then
 * takes its fragments in turn, SwitchRun writing the formatting and WriteText the characters. The
 * body is built first, because fonts and colours get their table numbers as runs meet them, and
 * Write puts the header in front afterwards. The steps share m_delimit, which holds back the space
 * after a control word until it is known what follows.
 */
#include "formats/rtf_writer.h"

#include "formats/rich_text.h"
#include "formats/rtf_codepages.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <optional>

namespace {

// The character formatting that reaches the RTF. SwitchRun compares whole values, so neighbouring
// fragments that differ only in something not held here, such as a link target, need no new
// control words.
struct Run {
    int font = 0;
    int twips = 0; // 0: no size known
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = -1; // -1: automatic
    friend bool operator==(const Run&, const Run&) = default;
};

// One character of text; a backslash is written \'5c rather than \\ so that
// no text can read as "\par " to the trimming of trailing paragraphs.
void AppendChar(QByteArray& out, char16_t c)
{
    if (c >= 0x20 && c < 0x7F) {
        if (c == u'\\')
            out += "\\'5c";
        else if (c == u'{' || c == u'}')
            out += c == u'{' ? "\\{" : "\\}";
        else
            out += char(c);
        return;
    }
    const int byte = Cp1252Byte(c);
    if (byte >= 0)
        out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
    else
        out += "\\u" + QByteArray::number(qint16(c)) + '?';
}

bool IsDropped(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter || c == 0xFDD0 ||
           c == 0xFDD1;
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document)
    {
        // These calls find the tables empty and so take index 0, which \deff0 in Write and \f0 in
        // WriteListMark rely on.
        FontIndex(document.defaultFont().family());
        ColourIndex(QColor(Qt::black).rgb());
    }
    QByteArray Write();

private:
    void WriteParagraph(const QTextBlock& block, bool first);
    void WriteListMark(const QTextBlock& block, const QTextList& list);
    void WriteRuns(const QTextBlock& block);
    void SwitchRun(const QTextCharFormat& format);
    void WriteText(QStringView text);
    void WriteWord(const QByteArray& word);
    int FontIndex(const QString& family);
    int ColourIndex(QRgb rgb);

    const QTextDocument& m_document;
    QByteArray m_body;
    bool m_delimit = false; // a control word was written last
    // The formatting last written. It carries over from paragraph to paragraph, since \pard resets
    // paragraph formatting only; while it has no value, SwitchRun writes the first run whatever it
    // is.
    std::optional<Run> m_run;
    int m_alignment = 0;
    bool m_listed = false; // the paragraph before was a list item
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colours;
    QHash<QRgb, int> m_colourIndex;
};

QByteArray Writer::Write()
{
    bool first = true;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        WriteParagraph(block, first);
        first = false;
    }
    if (m_delimit)
        m_body += ' ';
    // After an empty last paragraph outside a list this makes "\par " CR LF "\par }", the ending
    // TrimTrailingEmptyParagraphs looks for. The brace closes the group that {\rtf1 opens.
    m_body += "\r\n\\par }";

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        for (const QChar c : m_fonts[i]) {
            // A semicolon ends an entry of the font table, so one inside a family name is left
            // out.
            if (c != u';' && !IsDropped(c.unicode()))
                AppendChar(out, c.unicode());
        }
        out += ";}";
    }
    out += "}\r\n{\\colortbl";
    for (const QRgb rgb : m_colours) {
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
               QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    }
    out += "}\r\n";
    return out + m_body;
}

void Writer::WriteParagraph(const QTextBlock& block, bool first)
{
    if (!first && ContinuesParagraph(block)) {
        WriteRuns(block);
        return;
    }
    if (!first) {
        if (m_delimit)
            m_body += ' ';
        m_body += "\r\n\\par ";
        m_delimit = false;
    }
    const bool empty = block.text().isEmpty();
    const QTextList* list = block.textList();
    // The \par above is all this paragraph gets. m_alignment stays as it was, so the next
    // paragraph is compared with the last one that wrote \pard.
    if (empty && !first && !list && !m_listed)
        return;
    // A list item's marks last until \pard, so each item and the first
    // paragraph after a list begin with it.
    const int alignment = AlignmentCode(block.blockFormat().alignment());
    if (first || alignment != m_alignment || list || m_listed) {
        // The alignment code must lie between -1 and 2, as it is shifted by one to index this
        // table: 2 gives kWords[3], \qc. Code 0 needs no word because \pard itself goes back to
        // left.
        static const QByteArray kWords[] = {"\\qj", "", "\\qr", "\\qc"};
        WriteWord("\\pard" + kWords[alignment + 1]);
        m_alignment = alignment;
    }
    m_listed = list != nullptr;
    if (list)
        WriteListMark(block, *list);
    // Only an empty paragraph that is first, a list item or right after a list gets here. It has
    // no text to take a format from, so the block's own is used.
    if (empty) {
        SwitchRun(block.charFormat());
        return;
    }
    WriteRuns(block);
}

void Writer::WriteRuns(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        SwitchRun(it.fragment().charFormat());
        WriteText(it.fragment().text());
    }
}

// As rich-edit controls write them: the mark as text for readers without
// lists (\pntext), then what it stands for (\pn).
void Writer::WriteListMark(const QTextBlock& block, const QTextList& list)
{
    // A style without an entry in kListNumberings is written as a bullet. The groups go straight
    // into m_body, as their opening brace already ends the \pard before them.
    const auto numbering =
        std::find_if(kListNumberings.begin(), kListNumberings.end(),
                     [&list](const ListNumbering& n) { return n.style == list.format().style(); });
    if (numbering == kListNumberings.end()) {
        const QByteArray symbol = QByteArray::number(FontIndex(QStringLiteral("Symbol")));
        m_body += "{\\pntext\\f" + symbol + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + symbol +
                  "\\pnindent0{\\pntxtb\\'b7}}";
    } else {
        m_body += "{\\pntext\\f0 " + list.itemText(block).toLatin1() +
                  "\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\" + numbering->word +
                  "{\\pntxta.}}";
    }
    // A hanging indent in twips: the text stands at 720 and the first line starts 360 to the left
    // of it, at the mark.
    WriteWord("\\fi-360\\li720");
}

void Writer::SwitchRun(const QTextCharFormat& format)
{
    const QFont font = EffectiveFont(format, m_document.defaultFont());
    Run run;
    run.font = FontIndex(font.family());
    run.twips = TwipsFromPoints(font.pointSizeF());
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = font.underline();
    run.strike = font.strikeOut();
    if (format.foreground().style() != Qt::NoBrush)
        run.colour = ColourIndex(format.foreground().color().rgb());
    if (m_run == run)
        return;
    m_run = run;

    // \plain puts character formatting back to its defaults, so whatever is off needs no word, but
    // any change means writing the whole set again.
    QByteArray words = "\\plain\\f" + QByteArray::number(run.font);
    // 195 twips (9.75 pt) give (195 + 5) / 10 = 20, so \fs20, and the remainder 5 adds \dbfstw195;
    // 200 twips give \fs20 alone.
    if (run.twips > 0)
        words += "\\fs" + QByteArray::number((run.twips + 5) / 10);
    if (run.twips % 10 != 0)
        words += "\\dbfstw" + QByteArray::number(run.twips);
    if (run.bold)
        words += "\\b";
    if (run.italic)
        words += "\\i";
    if (run.underline)
        words += "\\ul";
    if (run.strike)
        words += "\\strike";
    if (run.colour >= 0)
        words += "\\cf" + QByteArray::number(run.colour);
    WriteWord(words);
}

void Writer::WriteText(QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\t') {
            WriteWord("\\tab");
        } else if (c == QChar::LineSeparator) {
            WriteWord("\\line");
        } else if (!IsDropped(c)) {
            // Readers take the first space after a control word as its end, so text that itself
            // begins with a space needs two. Dropped characters leave the space pending.
            if (m_delimit)
                m_body += ' ';
            m_delimit = false;
            AppendChar(m_body, c);
        }
    }
}

void Writer::WriteWord(const QByteArray& word)
{
    m_body += word;
    m_delimit = true;
}

int Writer::FontIndex(const QString& family)
{
    const auto found = m_fontIndex.constFind(family);
    if (found != m_fontIndex.constEnd())
        return *found;
    // New families go at the end, so numbers already written into the body stay right.
    m_fonts.append(family);
    return *m_fontIndex.insert(family, int(m_fonts.size() - 1));
}

int Writer::ColourIndex(QRgb rgb)
{
    // qRgb makes the value opaque, so colours that differ only in alpha share one entry.
    rgb = qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    const auto found = m_colourIndex.constFind(rgb);
    if (found != m_colourIndex.constEnd())
        return *found;
    m_colours.append(rgb);
    return *m_colourIndex.insert(rgb, int(m_colours.size() - 1));
}

} // namespace

QByteArray WriteRtf(const QTextDocument& document) { return Writer(document).Write(); }

QString TrimTrailingEmptyParagraphs(const QString& rtf)
{
    static const QString kEmptyLast = QStringLiteral("\\par \r\n\\par }");
    static const QString kEnd = QStringLiteral("\\par }");
    QString out = rtf;
    for (;;) {
        // Each turn removes one empty paragraph and leaves the text ending in "\par }", ready for
        // the next: with two at the end, the third search finds nothing. The max keeps the start
        // at 0 for text under 21 characters.
        const qsizetype found = out.indexOf(kEmptyLast, std::max<qsizetype>(0, out.size() - 21));
        if (found < 0)
            return out;
        out.truncate(found);
        out += kEnd;
    }
}
