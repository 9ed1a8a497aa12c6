/*
 * Draws the waves under a one-line box's misspelt words and extends its right-click menu. Each
 * paint asks the shared checker for the words anew and TextX places them, so no word positions are
 * stored, and a WordsChanged signal needs no more than a repaint. A choice from the menu either
 * edits the text here or goes out as a signal.
 */
#include "controls/spelling_line_edit.h"

#include "controls/one_line.h"
#include "controls/spelling_menu.h"
#include "controls/spelling_wave.h"
#include "platform/spell_checker.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

SpellingLineEdit::SpellingLineEdit(QWidget* parent) : QLineEdit(parent)
{
    KeepOnOneLine(this);
    connect(&SpellChecker::Shared(), &SpellChecker::WordsChanged, this,
            qOverload<>(&QWidget::update));
}

void SpellingLineEdit::setMarking(bool on)
{
    // With the checker off, a request for marks leaves marking false; it is not remembered for
    // later.
    on = on && SpellChecker::Shared().IsOn();
    if (on == m_marking)
        return;
    m_marking = on;
    update();
}

void SpellingLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_marking)
        return;
    const QList<WordSpan> misspelt = SpellChecker::Shared().Misspelt(displayText());
    if (misspelt.isEmpty())
        return;
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Words scrolled out of view get positions outside the box, so the clip keeps their waves off
    // its frame.
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &option, this));
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const qreal y = QRectF(cursorRect()).top() + metrics.ascent() + metrics.underlinePos() + 1;
    for (const WordSpan& word : misspelt)
        DrawSpellingWave(painter, TextX(word.start), TextX(word.start + word.length), y);
}

// Where a position of the shown text lies: measured from the caret, whose
// place the box knows however far it has scrolled.
qreal SpellingLineEdit::TextX(qsizetype position) const
{
    const QFontMetricsF metrics(font());
    const QString shown = displayText();
    // With the caret at x 50, 30 pixels of text before it and 12 before the position, the result
    // is 50 + 12 - 30 = 32.
    return QRectF(cursorRect()).center().x() + metrics.horizontalAdvance(shown.left(position)) -
           metrics.horizontalAdvance(shown.left(cursorPosition()));
}

void SpellingLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // A menu not opened by the mouse is about the word at the caret.
    const qsizetype at = event->reason() == QContextMenuEvent::Mouse
                             ? cursorPositionAt(event->pos())
                             : cursorPosition();
    const auto word =
        m_marking && !isReadOnly() ? SpellChecker::Shared().MisspeltAt(text(), at) : std::nullopt;
    if (word) {
        const QString misspelt = text().mid(word->start, word->length);
        AddSpellingChoices(menu, misspelt,
                           {[this, place = *word, misspelt](const QString& suggestion) {
                                // The menu does not block, so the text may have changed since it
                                // opened: the word is replaced only if it still stands at its old
                                // place.
                                if (text().mid(place.start, place.length) != misspelt)
                                    return;
                                setSelection(int(place.start), int(place.length));
                                insert(suggestion);
                            },
                            [this, misspelt] { emit AddWordAsked(misspelt); },
                            [this, misspelt] { emit IgnoreWordAsked(misspelt); }});
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
