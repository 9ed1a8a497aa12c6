#include "controls/spelling_highlighter.h"

#include "controls/spelling_menu.h"
#include "platform/spell_checker.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>

namespace {

QTextCharFormat MarkFormat()
{
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    mark.setUnderlineColor(Qt::red);
    return mark;
}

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
    setDocument(on ? m_edit->document() : nullptr);
    if (on)
        rehighlight();
}

void SpellingHighlighter::Recheck()
{
    if (!marking())
        return;
    const QSignalBlocker quiet(document());
    rehighlight();
}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    static const QTextCharFormat mark = MarkFormat();
    for (const WordSpan& word : SpellChecker::Shared().Misspelt(text))
        setFormat(int(word.start), int(word.length), mark);
}

bool SpellingHighlighter::eventFilter(QObject*, QEvent* event)
{
    return event->type() == QEvent::ContextMenu && marking() &&
           OfferChoices(*static_cast<QContextMenuEvent*>(event));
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
