#pragma once
#include <QTextEdit>
#include <QVariant>
#include <functional>

// The rich-text box the windows use: a QTextEdit with the properties of a
// Windows rich-edit control. Content is kept and exchanged as RTF (see
// rtf_writer.h for its shape). Positions count a paragraph break as one
// character; Text and SelText write breaks as CR LF. A selection's property
// is an invalid QVariant when the selection mixes values ("undetermined").
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole content as RTF (7-bit text). Setting text that is not RTF
    // shows it as plain text; the caret goes to the start.
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    // Replaces the selection with RTF (or plain text); the caret ends after it.
    void setSelRTF(const QString& rtf);

    QString Text() const;
    int SelStart() const;
    void setSelStart(int start); // drops the selection
    int SelLength() const;
    void setSelLength(int length); // from SelStart
    QString SelText() const;
    void setSelText(const QString& text); // plain text in the caret's format

    QVariant SelBold() const; // bool
    void setSelBold(bool on);
    QVariant SelItalic() const;
    void setSelItalic(bool on);
    QVariant SelUnderline() const;
    void setSelUnderline(bool on);
    QVariant SelAlignment() const; // int: 0 left, 1 right, 2 centre
    void setSelAlignment(int alignment);
    QVariant SelFontName() const; // QString
    void setSelFontName(const QString& name);
    QVariant SelFontSize() const; // double points
    void setSelFontSize(double points);
    QVariant SelColor() const; // qint64 packed &H00BBGGRR&
    void setSelColor(qint64 packed);

    // The font of text that sets none of its own.
    void setBaseFont(const QString& name, double points);
    QString BaseFontName() const;
    double BaseFontSize() const;

    // Tab types a tab while the text can be changed; Ctrl+Tab and
    // Ctrl+Shift+Tab then go on to the next or previous control.
    //
    // Locked: the user can select and copy but not change the text; the
    // program still can.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    // A long paragraph is held in parts (paragraph_parts.h) for showing and
    // typing; a box that only composes a printed document keeps it whole, so
    // that the page breaks its lines as it lays them out. Set before text.
    void setHoldsParagraphsInParts(bool inParts) { m_inParts = inParts; }

signals:
    // The caret or selection moved, or the text was replaced.
    void SelChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    using CharValue = std::function<QVariant(const QFont&, const QTextCharFormat&)>;
    QVariant UniformChar(const CharValue& value) const;
    void InsertAtSelection(const QString& content, bool rtf);
    void Reshape(int from, int to);
    void StepOverCut(const QKeyEvent& event);
    bool BreakAtCut();
    bool MayReshape(const QKeyEvent& event) const;
    void FitWrapToWords(int position, int removed, int added);
    void CursorMoved();
    void EmitSelChange();

    bool m_quiet = false; // while the box itself rebuilds its content
    bool m_inParts = true;
    int m_lastPosition = -1;
    int m_lastAnchor = -1;
};
