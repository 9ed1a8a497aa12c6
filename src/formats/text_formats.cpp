#include "formats/text_formats.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

bool IsRule(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

bool IsBulleted(const QTextList& list)
{
    const auto style = list.format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// Items of a list nested one level deeper stand four columns further right.
QString ListIndent(const QTextList& list)
{
    return QString(4 * (list.format().indent() - 1), u' ');
}

// ---- Markdown --------------------------------------------------------------

enum class Mark { Link, Strike, Bold, Italic };

struct Style {
    QString href;
    bool strike = false;
    bool bold = false;
    bool italic = false;

    bool Has(Mark mark) const
    {
        switch (mark) {
        case Mark::Link:
            return !href.isEmpty();
        case Mark::Strike:
            return strike;
        case Mark::Bold:
            return bold;
        case Mark::Italic:
            return italic;
        }
        return false;
    }
};

Style StyleOf(const QTextCharFormat& format)
{
    return {format.isAnchor() ? format.anchorHref() : QString(), format.fontStrikeOut(),
            format.fontWeight() >= QFont::DemiBold, format.fontItalic()};
}

// Characters that would read as Markdown (or as one of pandoc's additions:
// maths, superscript, citations) anywhere in a line.
bool IsMarkdownMark(QChar c) { return u"\\`*_[]<>~|$^@#"_s.contains(c); }

QString Escaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // An entity (&amp;, &#38;) needs a letter, digit or # after the &.
        const bool entity = c == u'&' && i + 1 < text.size() &&
                            (text[i + 1].isLetterOrNumber() || text[i + 1] == u'#');
        if (IsMarkdownMark(c) || entity)
            out += u'\\';
        out += c;
    }
    return out;
}

// At the start of a line, text could also begin a list, a quote, a heading
// underline or a definition: such a first mark is escaped as well.
QString EscapedAtLineStart(QStringView text)
{
    static const QRegularExpression listNumber(
        uR"(^\(?(?:[0-9]{1,9}|[A-Za-z]|[ivxlcdmIVXLCDM]+)([.)])(?=\s|$))"_s);
    QString out = Escaped(text);
    if (const auto match = listNumber.match(text); match.hasMatch())
        out.insert(match.capturedStart(1), u'\\');
    else if (u"-+=:%"_s.contains(out.front()))
        out.prepend(u'\\');
    return out;
}

// The text of one paragraph: each mark is opened where its formatting begins
// and closed where it ends, next to the text and never next to a blank
// (Markdown would not take it as a mark there).
class MarkdownParagraph {
public:
    void Add(QStringView text, const Style& style)
    {
        const auto lines = text.split(QChar::LineSeparator);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                BreakLine();
            Run(lines[i], style);
        }
    }

    QString Finish()
    {
        CloseFrom(0);
        while (m_out.endsWith(u"\\\n"))
            m_out.chop(2);
        return m_out;
    }

private:
    void Run(QStringView text, const Style& style)
    {
        qsizetype begin = 0, end = text.size();
        while (begin < end && text[begin].isSpace())
            ++begin;
        while (end > begin && text[end - 1].isSpace())
            --end;
        if (begin == end) {
            if (!m_lineStart)
                m_space += text;
            return;
        }
        CloseFrom(Kept(style));
        if (!m_lineStart)
            m_out += m_space + text.first(begin).toString();
        for (const Mark mark : {Mark::Link, Mark::Strike, Mark::Bold, Mark::Italic})
            if (style.Has(mark) && std::find(m_open.begin(), m_open.end(), mark) == m_open.end())
                Open(mark, style.href);
        const QStringView core = text.sliced(begin, end - begin);
        m_out += m_lineStart ? EscapedAtLineStart(core) : Escaped(core);
        m_lineStart = false;
        m_space = text.sliced(end).toString();
    }

    void BreakLine()
    {
        CloseFrom(0);
        if (!m_out.isEmpty())
            m_out += u"\\\n"_s;
        m_lineStart = true;
    }

    // How many of the open marks, from the outermost, the style keeps.
    size_t Kept(const Style& style) const
    {
        for (size_t i = 0; i < m_open.size(); ++i)
            if (!style.Has(m_open[i]) || (m_open[i] == Mark::Link && style.href != m_href))
                return i;
        return m_open.size();
    }

    void Open(Mark mark, const QString& href)
    {
        static const QString openers[] = {u"["_s, u"~~"_s, u"**"_s, u"*"_s};
        m_out += openers[int(mark)];
        if (mark == Mark::Link)
            m_href = href;
        m_open.push_back(mark);
    }

    // Closes the marks from index on, innermost first; blanks before them go
    // after them.
    void CloseFrom(size_t index)
    {
        if (index >= m_open.size())
            return;
        for (size_t i = m_open.size(); i > index; --i) {
            const Mark mark = m_open[i - 1];
            m_out += mark == Mark::Link     ? u"]("_s + m_href + u')'
                     : mark == Mark::Strike ? u"~~"_s
                     : mark == Mark::Bold   ? u"**"_s
                                            : u"*"_s;
        }
        m_open.resize(index);
    }

    QString m_out;
    QString m_space; // blanks after the last text, written before what follows
    std::vector<Mark> m_open;
    QString m_href;
    bool m_lineStart = true;
};

QString MarkdownPrefix(const QTextBlock& block)
{
    if (const QTextList* list = block.textList())
        return ListIndent(*list) + (IsBulleted(*list)
                                        ? u"- "_s
                                        : QString::number(list->itemNumber(block) + 1) + u". "_s);
    if (const int level = block.blockFormat().headingLevel(); level > 0)
        return QString(std::min(level, 6), u'#') + u' ';
    return {};
}

} // namespace

QString MarkdownText(const QTextDocument& document)
{
    QString out;
    bool afterItem = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        if (IsRule(block)) {
            line = u"---"_s;
        } else {
            MarkdownParagraph paragraph;
            for (auto it = block.begin(); !it.atEnd(); ++it)
                paragraph.Add(it.fragment().text(), StyleOf(it.fragment().charFormat()));
            line = paragraph.Finish();
            // Markdown has no empty paragraph.
            if (line.isEmpty() && !block.textList())
                continue;
            line.prepend(MarkdownPrefix(block));
        }
        // Items of a list follow each other; anything else stands apart.
        const bool item = block.textList() != nullptr;
        if (!out.isEmpty() && !(item && afterItem))
            out += u'\n';
        out += line + u'\n';
        afterItem = item;
    }
    return out;
}

QString PlainText(const QTextDocument& document)
{
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsRule(block)) {
            out += QString(40, u'-') + u'\n';
            continue;
        }
        // A link is followed by where it leads.
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            text += it.fragment().text();
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isAnchor())
                text += u" ("_s + format.anchorHref() + u')';
        }
        text.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
        text.remove(QChar::ObjectReplacementCharacter);
        if (const QTextList* list = block.textList())
            text.prepend(ListIndent(*list) +
                         (IsBulleted(*list) ? u"\u2022"_s : list->itemText(block)) + u' ');
        out += text + u'\n';
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            out += QString(text.size(), level == 1 ? u'=' : u'-') + u'\n';
    }
    return out;
}
