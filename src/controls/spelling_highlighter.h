#pragma once
#include "platform/spell_checker.h"

#include <QSyntaxHighlighter>

class QContextMenuEvent;
class QTextEdit;

// Underlines the misspelt words of a text box with a red wave while marking
// is on, and offers corrections in its right-click menu. The marks are
// painted over the box's visible lines, not put on its text or layout: they
// never reach the box's RTF, its printing or its undo steps, and Qt lays the
// text out as it would without them. As the user types, only the words
// around the change are checked again, the rest of the paragraph's marks
// kept.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SpellingHighlighter(QTextEdit* edit); // marking off
    bool marking() const { return document() != nullptr; }
    // Stays off without a dictionary.
    void setMarking(bool on);
    // The misspelt words a paragraph shows marked, in their order.
    QList<WordSpan> Marked(const QTextBlock& block) const;

signals:
    void AddWordAsked(const QString& word);
    void IgnoreWordAsked(const QString& word);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box's change being marked: where, and how many characters went and came.
    struct Change {
        int position = -1, removed = 0, added = 0;
    };
    void Recheck();
    void PaintMarks(const QRect& area);
    QList<WordSpan> MisspeltNow(const QString& text) const;
    bool OfferChoices(const QContextMenuEvent& event);
    void Replace(int start, const QString& word, const QString& suggestion);

    QTextEdit* m_edit;
    Change m_change;
    bool m_painting = false; // the box's own painting, under the marks
    QMetaObject::Connection m_noteChange, m_forgetChange;
};
