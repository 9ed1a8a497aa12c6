#pragma once
#include <QLineEdit>

// A one-line text box that underlines its misspelt words with a red wave
// while marking is on, and offers corrections in its right-click menu. The
// marks are painted over the box; its text is never touched by them.
class SpellingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SpellingLineEdit(QWidget* parent = nullptr);
    bool marking() const { return m_marking; }
    // Stays off without a dictionary.
    void setMarking(bool on);

signals:
    void AddWordAsked(const QString& word);
    void IgnoreWordAsked(const QString& word);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    qreal TextX(qsizetype position) const;

    bool m_marking = false;
};
