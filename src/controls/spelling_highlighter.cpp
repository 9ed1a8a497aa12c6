#include "controls/spelling_highlighter.h"

#include "controls/spelling_menu.h"
#include "controls/spelling_wave.h"
#include "formats/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>
#include <memory>

namespace {

// How much of a word in the part before or after a cut is read with a part:
// more than the longest word a dictionary can hold, which a longer one is
// misspelt like.
constexpr qsizetype kAcrossCut = 300;

// The run of characters without a space at the end (or start) of a text, at
// most kAcrossCut of them.
QString TrailingRun(const QString& text)
{
    qsizetype from = text.size();
    while (from > 0 && text.size() - from < kAcrossCut && !text[from - 1].isSpace())
        --from;
    return text.sliced(from);
}

QString LeadingRun(const QString& text)
{
    qsizetype to = 0;
    while (to < text.size() && to < kAcrossCut && !text[to].isSpace())
        ++to;
    return text.first(to);
}

// The misspelt words of a part of a paragraph, the words it shares with the
// parts around it (before, after: their text next to the cuts) checked whole.
QList<WordSpan> WithWordsAcrossCuts(const QString& text, const QString& before,
                                    const QString& after, const QList<WordSpan>& misspelt)
{
    if (before.isEmpty() && after.isEmpty())
        return misspelt;
    const auto space = [](QChar c) { return c.isSpace(); };
    const qsizetype head =
        before.isEmpty() ? 0 : std::find_if(text.begin(), text.end(), space) - text.begin();
    const qsizetype tail =
        after.isEmpty()
            ? text.size()
            : text.size() - (std::find_if(text.rbegin(), text.rend(), space) - text.rbegin());
    QList<WordSpan> words;
    const auto checkWith = [&](qsizetype from, qsizetype to) {
        const QString& lead = from == 0 ? before : QString();
        const QString joined =
            lead + text.sliced(from, to - from) + (to == text.size() ? after : QString());
        for (const WordSpan& word : SpellChecker::Shared().Misspelt(joined)) {
            const qsizetype start = std::max(word.start - lead.size() + from, from);
            const qsizetype end = std::min(word.start + word.length - lead.size() + from, to);
            if (start < end)
                words.append({start, end - start});
        }
    };
    if (head >= tail) {
        checkWith(0, text.size());
        return words;
    }
    if (head > 0)
        checkWith(0, head);
    for (const WordSpan& word : misspelt)
        if (word.start >= head && word.start + word.length <= tail)
            words.append(word);
    if (tail < text.size())
        checkWith(tail, text.size());
    return words;
}

// What a paragraph held when it was last marked.
struct MarkedParagraph : QTextBlockUserData {
    qsizetype length = 0;
    QList<WordSpan> misspelt;
};

} // namespace

SpellingHighlighter::SpellingHighlighter(QTextEdit* edit)
    : QSyntaxHighlighter(static_cast<QTextDocument*>(nullptr)), m_edit(edit)
{
    setParent(edit);
    // The keyboard's menu key reaches the box, a mouse click its viewport.
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    connect(&SpellChecker::Shared(), &SpellChecker::WordsChanged, this,
            &SpellingHighlighter::Recheck);
}

void SpellingHighlighter::setMarking(bool on)
{
    if (on == marking() || (on && !SpellChecker::Shared().IsOn()))
        return;
    // Putting marks on or off is no change of the text: nobody is told of one.
    const QSignalBlocker quiet(m_edit->document());
    QTextDocument* document = m_edit->document();
    if (on) {
        // Around the highlighter's own handling of each change: told before, forgotten after.
        m_noteChange = connect(document, &QTextDocument::contentsChange, this,
                               [this](int position, int removed, int added) {
                                   m_change = {position, removed, added};
                               });
        setDocument(document);
        m_forgetChange = connect(document, &QTextDocument::contentsChange, this,
                                 [this] { m_change = Change(); });
        rehighlight();
    } else {
        setDocument(nullptr);
        disconnect(m_noteChange);
        disconnect(m_forgetChange);
    }
    m_edit->viewport()->update();
}

QList<WordSpan> SpellingHighlighter::Marked(const QTextBlock& block) const
{
    const auto* marked = static_cast<const MarkedParagraph*>(block.userData());
    if (!marking() || !marked || marked->length != block.length() - 1)
        return {};
    return marked->misspelt;
}

void SpellingHighlighter::Recheck()
{
    if (!marking())
        return;
    const QSignalBlocker quiet(document());
    rehighlight();
    m_edit->viewport()->update();
}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    auto marked = std::make_unique<MarkedParagraph>();
    marked->length = text.size();
    // A word cut between two parts of a paragraph is marked as one; a change
    // of the end of a part marks the part after it again.
    const QTextBlock block = currentBlock();
    const bool cutBefore = ContinuesParagraph(block);
    const bool cutAfter = ContinuesParagraph(block.next());
    const QString before = cutBefore ? TrailingRun(block.previous().text()) : QString();
    const QString after = cutAfter ? LeadingRun(block.next().text()) : QString();
    marked->misspelt = WithWordsAcrossCuts(text, before, after, MisspeltNow(text));
    setCurrentBlockState(cutAfter ? int(qHash(TrailingRun(text)) & 0x7fffffff) : -1);
    setCurrentBlockUserData(marked.release());
}

// A long paragraph is not checked whole at every key press: where the change
// lies inside it and its words before are known, only the words from the
// space before the change to the space after it are checked again.
QList<WordSpan> SpellingHighlighter::MisspeltNow(const QString& text) const
{
    SpellChecker& checker = SpellChecker::Shared();
    const auto* before = static_cast<const MarkedParagraph*>(currentBlockUserData());
    const qsizetype at = m_change.position - currentBlock().position();
    if (!before || m_change.position < 0 || at < 0 || at + m_change.added > text.size() ||
        before->length - m_change.removed + m_change.added != text.size())
        return checker.Misspelt(text);
    qsizetype from = at, to = at + m_change.added;
    while (from > 0 && !text[from - 1].isSpace())
        --from;
    while (to < text.size() && !text[to].isSpace())
        ++to;
    const qsizetype shift = m_change.added - m_change.removed;
    QList<WordSpan> misspelt;
    for (const WordSpan& word : before->misspelt)
        if (word.start + word.length <= from)
            misspelt.append(word);
    for (const WordSpan& word : checker.Misspelt(QStringView(text).sliced(from, to - from)))
        misspelt.append({word.start + from, word.length});
    for (const WordSpan& word : before->misspelt)
        if (word.start >= to - shift)
            misspelt.append({word.start + shift, word.length});
    return misspelt;
}

bool SpellingHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (!marking())
        return false;
    if (event->type() == QEvent::Paint && watched == m_edit->viewport() && !m_painting) {
        m_painting = true;
        QCoreApplication::sendEvent(watched, event);
        m_painting = false;
        PaintMarks(static_cast<QPaintEvent*>(event)->rect());
        return true;
    }
    return event->type() == QEvent::ContextMenu &&
           OfferChoices(*static_cast<QContextMenuEvent*>(event));
}

// The marks of the paragraphs in the area, on their lines as the box lays
// them out; a paragraph out of sight costs nothing.
void SpellingHighlighter::PaintMarks(const QRect& area)
{
    QPainter painter(m_edit->viewport());
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF scroll(m_edit->horizontalScrollBar()->value(),
                         m_edit->verticalScrollBar()->value());
    painter.translate(-scroll);
    const qreal bottom = area.bottom() + scroll.y();
    const QFont base = document()->defaultFont();
    for (QTextBlock block = m_edit->cursorForPosition(area.topLeft()).block();
         block.isValid() && block.layout()->lineCount() > 0 &&
         block.layout()->position().y() <= bottom;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (const WordSpan& word : Marked(block)) {
            QTextCursor at(block);
            at.setPosition(block.position() + int(word.start) + 1);
            const QFontMetricsF metrics(at.charFormat().font().resolve(base));
            const int end = int(word.start + word.length);
            for (QTextLine line = layout->lineForTextPosition(int(word.start));
                 line.isValid() && line.textStart() < end;
                 line = layout->lineAt(line.lineNumber() + 1)) {
                const int from = std::max(int(word.start), line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                const QPointF origin = layout->position();
                DrawSpellingWave(
                    painter, origin.x() + line.cursorToX(from), origin.x() + line.cursorToX(to),
                    origin.y() + line.y() + line.ascent() + metrics.underlinePos() + 1);
            }
        }
    }
}

// The menu for the word clicked (or, from the keyboard, the word at the
// caret) when it is misspelt; false leaves the box its usual menu.
bool SpellingHighlighter::OfferChoices(const QContextMenuEvent& event)
{
    const QTextCursor at =
        event.reason() == QContextMenuEvent::Mouse
            ? m_edit->cursorForPosition(m_edit->viewport()->mapFromGlobal(event.globalPos()))
            : m_edit->textCursor();
    const QTextBlock block = at.block();
    const auto word = SpellChecker::Shared().MisspeltAt(block.text(), at.positionInBlock());
    if (!word)
        return false;
    const int start = block.position() + int(word->start);
    const QString misspelt = block.text().mid(word->start, word->length);
    QMenu* menu = m_edit->createStandardContextMenu();
    AddSpellingChoices(menu, misspelt,
                       {[this, start, misspelt](const QString& suggestion) {
                            Replace(start, misspelt, suggestion);
                        },
                        [this, misspelt] { emit AddWordAsked(misspelt); },
                        [this, misspelt] { emit IgnoreWordAsked(misspelt); }});
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
}

// The suggestion takes the word's place in the word's own formatting, as one
// step the user can undo.
void SpellingHighlighter::Replace(int start, const QString& word, const QString& suggestion)
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(start);
    cursor.setPosition(start + int(word.size()), QTextCursor::KeepAnchor);
    if (cursor.selectedText() != word)
        return;
    QTextCursor first(m_edit->document());
    first.setPosition(start + 1);
    cursor.insertText(suggestion, first.charFormat());
    m_edit->setTextCursor(cursor);
}
