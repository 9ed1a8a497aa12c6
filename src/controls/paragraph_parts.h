#pragma once
#include <QSizeF>
#include <QString>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// Qt lays out, shapes and redraws a whole block at every change of it, in
// time by its length, and lays out a new text block by block. So the
// rich-text box holds a paragraph longer than kMostPart characters as
// several blocks (parts) of at most kPart, each after the first marked as
// going on with it (kContinuesParagraph, formats/rich_text.h): a key press
// lays out one part, and the first screen of a long entry shows at once.
// The box's text, its RTF, its positions and its copies take the parts as
// one paragraph. A part is cut at a space where one lies in its last half,
// else between a letter and a character that is none, else anywhere but
// inside a surrogate pair.
inline constexpr int kPart = 4000;
inline constexpr int kMostPart = 2 * kPart;

// Cuts the parts longer than kMostPart of the paragraphs from position from
// to position to, and takes away parts left empty. Each change is a change
// of the document (an undo step, unless inside the caller's edit block).
void ReshapeParts(QTextDocument& document, int from, int to);

// While alive, the document keeps no layout; after, Qt lays it out afresh,
// lazily, from the start. Around the making of a long text, which Qt would
// otherwise lay out whole at each change.
class LayoutPause {
public:
    explicit LayoutPause(QTextDocument& document);
    ~LayoutPause();
    LayoutPause(const LayoutPause&) = delete;
    LayoutPause& operator=(const LayoutPause&) = delete;

private:
    QTextDocument& m_document;
    QSizeF m_pageSize;
};

// Marks the cursor's block as going on with the paragraph before, or not.
void MarkContinuing(QTextCursor& cursor, bool continues);

// The first and last part of the paragraph that holds the block.
QTextBlock FirstPart(QTextBlock block);
QTextBlock LastPart(QTextBlock block);

// The document's text from start to end (positions of the document), with
// U+2029 between paragraphs but none between the parts of one.
QString TextWithoutCuts(const QTextDocument& document, int start, int end);

// Positions of the document and positions of its text without the cuts
// (as SelStart counts them). A position at a cut gives the end of the part
// before it.
int PositionWithoutCuts(const QTextDocument& document, int position);
int PositionWithCuts(const QTextDocument& document, int position);
