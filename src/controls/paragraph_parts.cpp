#include "controls/paragraph_parts.h"

#include "formats/rich_text.h"

#include <QList>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>

namespace {

// Qt lays out again every block of a paragraph being cut at each cut; past
// this length the document's layout waits until all cuts are made, and then
// lays the text out afresh, the first screen first.
constexpr qsizetype kLongestLaidOutCut = 4 * kMostPart;

bool InWord(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'\'' || c == u'\u2019'; }

// Whether a cut between the two characters would cut a word or a character.
bool Splits(QChar before, QChar after)
{
    return before.isHighSurrogate() || (InWord(before) && InWord(after));
}

// Where a text longer than kPart is cut into parts of at most kPart. The
// last way, anywhere, is left only inside a run of letters and digits,
// which holds no half of a surrogate pair.
QList<qsizetype> Cuts(const QString& text)
{
    QList<qsizetype> cuts;
    for (qsizetype start = 0; text.size() - start > kPart;) {
        const qsizetype most = start + kPart, least = start + kPart / 2;
        qsizetype at = most;
        while (at > least && !text[at - 1].isSpace())
            --at;
        if (at == least)
            for (at = most; at > least && Splits(text[at - 1], text[at]);)
                --at;
        if (at == least)
            at = most;
        cuts.append(at);
        start = at;
    }
    return cuts;
}

// Cuts one block into parts; the block ends as the first of them.
void Cut(QTextDocument& document, const QTextBlock& block)
{
    const QString text = block.text();
    const QList<qsizetype> cuts = Cuts(text);
    const int position = block.position();
    QTextBlockFormat continued = block.blockFormat();
    continued.setProperty(kContinuesParagraph, true);
    {
        // The text stays as it was: what watches it is told once, below.
        const QSignalBlocker quiet(&document);
        std::optional<LayoutPause> pause;
        if (text.size() > kLongestLaidOutCut)
            pause.emplace(document);
        QTextCursor cursor(&document);
        // In one edit block, a cursor moved does not lay its block out.
        cursor.beginEditBlock();
        // From the end, so that each cut leaves the places of the others.
        for (auto at = cuts.crbegin(); at != cuts.crend(); ++at) {
            cursor.setPosition(position + int(*at));
            cursor.insertBlock(continued, cursor.charFormat());
        }
        cursor.endEditBlock();
    }
    const int length = int(text.size() + cuts.size());
    emit document.contentsChange(position, length, length);
}

// An empty part goes: as a part after another it would show an empty line.
bool TakeAwayEmpty(QTextDocument& document, const QTextBlock& block)
{
    const bool continues = ContinuesParagraph(block);
    if (block.length() != 1 || (!continues && !ContinuesParagraph(block.next())))
        return false;
    // The separator before a part after the first, else the block's own; of
    // the two blocks Qt keeps one's format, so the one kept is marked anew.
    const bool keptContinues = continues && ContinuesParagraph(block.previous());
    QTextCursor cursor(&document);
    cursor.setPosition(block.position());
    if (continues && block.previous().isValid())
        cursor.deletePreviousChar();
    else
        cursor.deleteChar();
    MarkContinuing(cursor, keptContinues);
    return true;
}

} // namespace

LayoutPause::LayoutPause(QTextDocument& document)
    : m_document(document), m_pageSize(document.pageSize())
{
    // A null page size has Qt's layout only forget the lines of what changes.
    document.setPageSize(QSizeF(0, 0));
}

LayoutPause::~LayoutPause() { m_document.setPageSize(m_pageSize); }

void MarkContinuing(QTextCursor& cursor, bool continues)
{
    if (ContinuesParagraph(cursor.block()) == continues)
        return;
    QTextBlockFormat format = cursor.blockFormat();
    if (continues)
        format.setProperty(kContinuesParagraph, true);
    else
        format.clearProperty(kContinuesParagraph);
    cursor.setBlockFormat(format);
}

void ReshapeParts(QTextDocument& document, int from, int to)
{
    const QTextBlock stop = LastPart(document.findBlock(to)).next();
    for (QTextBlock block = FirstPart(document.findBlock(from));
         block.isValid() && block != stop;) {
        const QTextBlock previous = block.previous();
        if (TakeAwayEmpty(document, block)) {
            block = previous.isValid() ? previous : document.begin();
            continue;
        }
        if (block.length() - 1 > kMostPart && !block.textList())
            Cut(document, block);
        block = block.next();
    }
}

QTextBlock FirstPart(QTextBlock block)
{
    while (ContinuesParagraph(block) && block.previous().isValid())
        block = block.previous();
    return block;
}

QTextBlock LastPart(QTextBlock block)
{
    while (block.next().isValid() && ContinuesParagraph(block.next()))
        block = block.next();
    return block;
}

QString TextWithoutCuts(const QTextDocument& document, int start, int end)
{
    QString text;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        const int from = std::max(start, block.position());
        const int to = std::min(end, separator);
        if (to > from)
            text += QStringView(block.text()).sliced(from - block.position(), to - from);
        if (separator >= start && separator < end && !ContinuesParagraph(block.next()))
            text += QChar::ParagraphSeparator;
    }
    return text;
}

int PositionWithoutCuts(const QTextDocument& document, int position)
{
    int cuts = 0;
    for (QTextBlock block = document.begin().next();
         block.isValid() && block.position() <= position; block = block.next())
        cuts += ContinuesParagraph(block) ? 1 : 0;
    return position - cuts;
}

int PositionWithCuts(const QTextDocument& document, int position)
{
    int cuts = 0;
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
        if (block.position() - cuts - 1 >= position)
            break;
        cuts += ContinuesParagraph(block) ? 1 : 0;
    }
    return position + cuts;
}
