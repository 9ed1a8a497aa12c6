#pragma once
#include <QSyntaxHighlighter>

class QContextMenuEvent;
class QTextEdit;

// Underlines the misspelt words of a text box with a red wave while marking
// is on, and offers corrections in its right-click menu. The marks are the
// layout's, not the text's: they never reach the box's RTF, its printing or
// its undo steps. Only the paragraph that changed is checked again as the
// user types.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SpellingHighlighter(QTextEdit* edit); // marking off
    bool marking() const { return document() != nullptr; }
    // Stays off without a dictionary.
    void setMarking(bool on);

signals:
    void AddWordAsked(const QString& word);
    void IgnoreWordAsked(const QString& word);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recheck();
    bool OfferChoices(const QContextMenuEvent& event);
    void Replace(int start, const QString& word, const QString& suggestion);

    QTextEdit* m_edit;
};
