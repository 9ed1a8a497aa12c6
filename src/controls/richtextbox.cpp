/*
 * A rich text editor that gives and takes RTF or plain text, while inside it a long paragraph may
 * be held as several blocks, its parts, with cuts between them. Positions and text are converted
 * on the way in and out, so a caller does not count the cuts. Pastes, inserted text and keys that
 * may upset the parts are followed by Reshape in the same undo step. While m_quiet is set, caret
 * moves are not reported; setTextRTF and InsertAtSelection then send one SelChange at their end.
 */
#include "controls/richtextbox.h"

#include "controls/paragraph_parts.h"
#include "formats/rich_text.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "formats/stored_text.h"
#include "platform/colours.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <algorithm>
#include <optional>

namespace {

// Other programs put rich text on the clipboard under either name.
const QStringList& RtfMimeTypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"),
                                      QStringLiteral("application/rtf")};
    return types;
}

const QString kNewline = QStringLiteral("\r\n");

// Qt looks for a line's end at the next place a word may break, so each line
// of a word longer than a line costs a look to the word's end: a long word
// takes time by the square of its length. Where the text holds a word this
// long, lines break anywhere instead.
constexpr qsizetype kLongestWord = 1000;

// Counts characters since the last space and starts again in each block: 1000 in a row are still
// allowed, the 1001st gives true. The look ends after last, or at the document's end when last is
// not a valid block.
bool HoldsLongWord(QTextBlock block, const QTextBlock& last)
{
    for (; block.isValid(); block = block.next()) {
        qsizetype run = 0;
        for (const QChar c : block.text())
            if ((run = c.isSpace() ? 0 : run + 1) > kLongestWord)
                return true;
        if (block == last)
            break;
    }
    return false;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    // Either signal alone misses some changes, such as a moved caret without a selection;
    // CursorMoved drops the second report of the same move.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::CursorMoved);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::CursorMoved);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::FitWrapToWords);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    // A tab is part of the writing, so the way out is Ctrl+Tab, as in other
    // editors; the tab control around would take it to switch pages.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier) && !isReadOnly()) {
        // Shift+Tab usually arrives as Backtab, but Tab with Shift held is taken the same way.
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // Called on the base class because QTextEdit's own version refuses to move the focus while
        // Tab types into the text.
        QAbstractScrollArea::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Comes before the checks below, since it may move the caret into another part and they judge
    // by the caret's block.
    StepOverCut(*event);
    if (event->matches(QKeySequence::InsertParagraphSeparator) && BreakAtCut()) {
        event->accept();
        return;
    }
    if (!MayReshape(*event)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // The key's change and the reshaping of its paragraph are one undo step.
    QTextCursor edit(document());
    // Edit blocks belong to the document, not to the cursor, so what QTextEdit does with its own
    // cursor falls into this one.
    edit.beginEditBlock();
    const int from = textCursor().block().position();
    QTextEdit::keyPressEvent(event);
    QTextCursor caret = textCursor();
    // A new block copies the format of the one it was split from, with the mark of a continuing
    // part; left on, the new paragraph would be read as more of the old one.
    if (event->matches(QKeySequence::InsertParagraphSeparator))
        MarkContinuing(caret, false);
    // Backspace can join the block to the one before, so the caret may now stand ahead of the old
    // block's start.
    Reshape(std::min(from, caret.position()), caret.position());
    edit.endEditBlock();
}

// At a cut the caret has two places, the end of one part and the start of
// the next; a key that goes over a character, or takes one away, first
// goes over the cut.
void RichTextBox::StepOverCut(const QKeyEvent& event)
{
    // With Ctrl, Alt or Meta held the key has another meaning and the caret is left alone.
    if (event.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier)
        return;
    QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool back = event.key() == Qt::Key_Left || (event.key() == Qt::Key_Backspace && !shift);
    const bool forward = event.key() == Qt::Key_Right || (event.key() == Qt::Key_Delete && !shift);
    const bool deleting = event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
    // The key removes the selection, not a character beside the caret.
    if (deleting && caret.hasSelection())
        return;
    const auto mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    // With the parts "abc" and "def" the second starts at 4. Backspace there first goes to 3, so
    // it takes away the "c" and not the cut; Delete at 3 first goes to 4 and takes the "d".
    if (back && caret.positionInBlock() == 0 && ContinuesParagraph(block))
        caret.setPosition(caret.position() - 1, mode);
    else if (forward && caret.positionInBlock() == block.length() - 1 &&
             ContinuesParagraph(block.next()))
        caret.setPosition(caret.position() + 1, mode);
    else
        return;
    // To the outside both places are the same position, so this move is not worth a SelChange.
    m_quiet = true;
    setTextCursor(caret);
    m_quiet = false;
}

// Return at a cut makes the cut a paragraph break.
bool RichTextBox::BreakAtCut()
{
    QTextCursor caret = textCursor();
    if (caret.hasSelection())
        return false;
    // From the end of a part the caret goes to the start of the next, as the mark sits on the
    // later block.
    if (caret.positionInBlock() == caret.block().length() - 1 &&
        ContinuesParagraph(caret.block().next()))
        caret.setPosition(caret.position() + 1);
    if (caret.positionInBlock() != 0 || !ContinuesParagraph(caret.block()))
        return false;
    // No character is inserted: the blocks are already separate, and without the mark the second
    // one counts as a paragraph of its own.
    MarkContinuing(caret, false);
    setTextCursor(caret);
    return true;
}

void RichTextBox::Reshape(int from, int to)
{
    // Does nothing unless the box keeps its paragraphs in parts.
    if (m_inParts)
        ReshapeParts(*document(), from, to);
}

// Whether a key may leave a part longer than kMostPart, an empty part, or a
// new paragraph marked as going on with the one before.
bool RichTextBox::MayReshape(const QKeyEvent& event) const
{
    const QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    const bool parted = ContinuesParagraph(block) || ContinuesParagraph(block.next());
    // Replacing a selection can join or empty parts anywhere in it, so it is not examined further.
    if (caret.hasSelection())
        return true;
    if (event.matches(QKeySequence::InsertParagraphSeparator))
        return parted;
    // length() counts the block's separator, so 3 means two characters, which one stroke can take
    // away together when they are a surrogate pair.
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return parted && block.length() <= 3;
    // The text the key brings is added to what the block holds. A key without text, such as an
    // arrow, gives true only if the block is too long already.
    return block.length() - 1 + event.text().size() > kMostPart;
}

QString RichTextBox::TextRTF() const { return QString::fromLatin1(WriteRtf(*document())); }

void RichTextBox::setTextRTF(const QString& rtf)
{
    m_quiet = true;
    // Switching undo off also clears the history, so the person cannot undo back into the text
    // that was here before.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Removing the text leaves one empty block that still has its old formats, and the new text
    // would start with them.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    {
        // The caret put at the start before Qt lays the text out again: Qt
        // then lays out only what is shown, and the rest as time allows.
        const LayoutPause pause(*document());
        InsertStoredText(rtf, cursor);
        Reshape(0, cursor.position());
        // A new cursor stands at position 0, with nothing selected.
        setTextCursor(QTextCursor(document()));
    }
    document()->setUndoRedoEnabled(true);
    m_quiet = false;
    // Sent even when the caret was at the start before, as the text around it is new.
    EmitSelChange();
}

// Content that IsRtf turns down goes in as plain text.
void RichTextBox::setSelRTF(const QString& rtf) { InsertAtSelection(rtf, IsRtf(rtf)); }

QString RichTextBox::Text() const
{
    // characterCount() includes the separator after the last block, which is not part of the text;
    // an empty document has a count of 1 and gives the range 0 to 0.
    return WithLineBreaks(TextWithoutCuts(*document(), 0, document()->characterCount() - 1),
                          kNewline);
}

int RichTextBox::SelStart() const
{
    return PositionWithoutCuts(*document(), textCursor().selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    // Moving the caret this way drops the selection, so a caller sets the start first and the
    // length after it. A start outside the text goes to its nearest end.
    cursor.setPosition(
        std::clamp(PositionWithCuts(*document(), start), 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    // Both ends are converted before subtracting, so cuts inside do not count: "abc" and "def"
    // selected as two parts of one paragraph span 7 positions here and give 6.
    return PositionWithoutCuts(*document(), cursor.selectionEnd()) -
           PositionWithoutCuts(*document(), cursor.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = document()->characterCount() - 1;
    // The end is counted in outside positions and then converted: in "abc" and "def", start 1 and
    // length 4 give 5 outside and 6 here, just before the "f". A negative length selects nothing.
    const int last = PositionWithCuts(*document(), SelStart() + std::max(length, 0));
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(last, start, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    const QTextCursor cursor = textCursor();
    return WithLineBreaks(
        TextWithoutCuts(*document(), cursor.selectionStart(), cursor.selectionEnd()), kNewline);
}

void RichTextBox::setSelText(const QString& text) { InsertAtSelection(text, false); }

QVariant RichTextBox::SelBold() const
{
    return UniformChar([](const QFont& font, const QTextCharFormat&) { return font.bold(); });
}

void RichTextBox::setSelBold(bool on)
{
    // The format holds the weight alone, so merging it leaves font, size and colour as they are.
    // Without a selection it applies to what is typed next. The other setters of character
    // properties work the same way.
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(format);
}

QVariant RichTextBox::SelItalic() const
{
    return UniformChar([](const QFont& font, const QTextCharFormat&) { return font.italic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeCurrentCharFormat(format);
}

QVariant RichTextBox::SelUnderline() const
{
    return UniformChar([](const QFont& font, const QTextCharFormat&) { return font.underline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeCurrentCharFormat(format);
}

QVariant RichTextBox::SelAlignment() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // The end lies after the last selected character, so a selection that stops at the start of a
    // paragraph does not count that paragraph.
    const int last = cursor.hasSelection() ? cursor.selectionEnd() - 1 : start;
    std::optional<int> code;
    for (QTextBlock block = document()->findBlock(start);
         block.isValid() && block.position() <= last; block = block.next()) {
        const int here = AlignmentCode(block.blockFormat().alignment());
        if (code && *code != here)
            return {};
        code = here;
    }
    // Invalid for a negative code as well as for mixed paragraphs, which have returned above.
    return code && *code >= 0 ? QVariant(*code) : QVariant();
}

// A paragraph's alignment is that of all its parts.
void RichTextBox::setSelAlignment(int alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    const QTextCursor selection = textCursor();
    QTextCursor cursor(document());
    // A block format applies to whole blocks, so the starts of the first and the last part are
    // enough to reach everything between them.
    cursor.setPosition(FirstPart(document()->findBlock(selection.selectionStart())).position());
    cursor.setPosition(LastPart(document()->findBlock(selection.selectionEnd())).position(),
                       QTextCursor::KeepAnchor);
    QTextBlockFormat format;
    format.setAlignment(AlignmentFromCode(alignment));
    cursor.mergeBlockFormat(format);
}

QVariant RichTextBox::SelFontName() const
{
    return UniformChar([](const QFont& font, const QTextCharFormat&) { return font.family(); });
}

void RichTextBox::setSelFontName(const QString& name)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    mergeCurrentCharFormat(format);
}

QVariant RichTextBox::SelFontSize() const
{
    return UniformChar([](const QFont& font, const QTextCharFormat&) { return font.pointSizeF(); });
}

void RichTextBox::setSelFontSize(double points)
{
    // A size of zero or less is ignored, and the text keeps the one it has.
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeCurrentCharFormat(format);
}

QVariant RichTextBox::SelColor() const
{
    // Text without a colour of its own counts as having the palette's, so a selection that mixes
    // it with text set to that same colour is still uniform.
    const QColor automatic = palette().color(QPalette::Text);
    return UniformChar([&](const QFont&, const QTextCharFormat& format) {
        const QBrush brush = format.foreground();
        return PackedFromColor(brush.style() == Qt::NoBrush ? automatic : brush.color());
    });
}

void RichTextBox::setSelColor(qint64 packed)
{
    QTextCharFormat format;
    format.setForeground(ColorFromPacked(packed));
    mergeCurrentCharFormat(format);
}

void RichTextBox::setBaseFont(const QString& name, double points)
{
    QFont base = font();
    base.setFamily(name);
    if (points > 0)
        base.setPointSizeF(points);
    setFont(base);
    // The document's default font is what the getters below and UniformChar read, and what text
    // without a font of its own is shown in.
    document()->setDefaultFont(base);
}

QString RichTextBox::BaseFontName() const { return document()->defaultFont().family(); }

double RichTextBox::BaseFontSize() const { return document()->defaultFont().pointSizeF(); }

void RichTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    // Must follow setReadOnly, which sets these flags itself. The keyboard flag lets a reader move
    // and select by keys. Unlocking needs no counterpart, since setReadOnly(false) brings back the
    // editing flags.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// Has to accept the same types as insertFromMimeData, or a paste or drop of RTF alone would be
// turned away before it gets there.
bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    for (const QString& type : RtfMimeTypes()) {
        if (source->hasFormat(type))
            return true;
    }
    return QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    // RTF is preferred to the other forms the source may offer.
    for (const QString& type : RtfMimeTypes()) {
        if (source->hasFormat(type)) {
            const QString rtf = QString::fromLatin1(source->data(type));
            InsertAtSelection(rtf, IsRtf(rtf));
            ensureCursorVisible();
            return;
        }
    }
    std::optional<LayoutPause> pause;
    // Only a long text is worth pausing the layout for; a short paste goes the ordinary way.
    if (source->text().size() > kMostPart)
        pause.emplace(*document());
    QTextCursor edit(document());
    edit.beginEditBlock();
    // The paste replaces the selection, so the new text begins where the selection began,
    // whichever end the caret was at.
    const int from = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    Reshape(from, textCursor().position());
    edit.endEditBlock();
}

// What Qt's own selection data holds (plain text, HTML, OpenDocument) and
// RTF, each of the selection with its paragraph parts joined.
QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    // The parts are joined in a separate document, so copying leaves the box's own text and undo
    // history alone.
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor joining(&selection);
    joining.insertFragment(textCursor().selection());
    for (QTextBlock block = selection.lastBlock(); block != selection.begin();
         block = block.previous())
        if (ContinuesParagraph(block)) {
            joining.setPosition(block.position());
            // The character before a block's start is the separator, here the cut; without it the
            // part runs on from the one before.
            joining.deletePreviousChar();
        }
    auto* data = new QMimeData;
    data->setText(selection.toPlainText());
    data->setHtml(selection.toHtml());
    QBuffer odf;
    if (QTextDocumentWriter(&odf, "ODF").write(&selection))
        data->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), odf.data());
    // Offered under the first name only, although both are accepted when pasting.
    data->setData(RtfMimeTypes().first(), WriteRtf(selection));
    return data;
}

// The selection's value of a character property, or invalid when it mixes
// values; with nothing selected, the value the next typed character gets.
QVariant RichTextBox::UniformChar(const CharValue& value) const
{
    const QTextCursor cursor = textCursor();
    const QFont base = document()->defaultFont();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<QVariant> result;
    for (QTextBlock block = document()->findBlock(start);
         cursor.hasSelection() && block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The end is exclusive: for a selection from 5 to 8, a fragment from 0 to 5 is passed
            // over, as is one that starts at 8.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            // The fragment's font is completed from the default font, so a property that is set
            // and one that is inherited compare equal when they look the same.
            const QVariant here =
                value(EffectiveFont(fragment.charFormat(), base), fragment.charFormat());
            if (result && *result != here)
                return {};
            result = here;
        }
    }
    if (result)
        return *result;
    // A selection of paragraph breaks only: the format where it starts.
    QTextCursor at = cursor;
    // The caret may be at the far end of the selection, so the cursor is first put at its start.
    if (at.hasSelection())
        at.setPosition(start);
    return value(EffectiveFont(at.charFormat(), base), at.charFormat());
}

void RichTextBox::InsertAtSelection(const QString& content, bool rtf)
{
    QTextCursor cursor = textCursor();
    m_quiet = true;
    std::optional<LayoutPause> pause;
    if (content.size() > kMostPart)
        pause.emplace(*document());
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Taken after the removal, when the cursor stands where the new content will begin; Reshape
    // then covers only what was inserted.
    const int from = cursor.position();
    if (rtf)
        InsertRtf(content, cursor);
    else
        cursor.insertText(WithParagraphBreaks(content));
    Reshape(from, cursor.position());
    cursor.endEditBlock();
    pause.reset();
    // The cursor is a copy of the box's own, so the caret is set explicitly to the place after the
    // new content.
    setTextCursor(cursor);
    m_quiet = false;
    EmitSelChange();
}

void RichTextBox::FitWrapToWords(int position, int, int added)
{
    const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    // Only the changed blocks are looked at first, since this runs at each change. The whole
    // document is searched only when lines break anywhere now and the change holds no long word,
    // as the word that caused it may be gone.
    const bool longHere =
        HoldsLongWord(document()->findBlock(position), document()->findBlock(position + added));
    if (longHere == anywhere ||
        (!longHere && HoldsLongWord(document()->begin(), document()->lastBlock())))
        return;
    setWordWrapMode(longHere ? QTextOption::WrapAnywhere
                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void RichTextBox::CursorMoved()
{
    const QTextCursor cursor = textCursor();
    // One move can raise two signals; the second finds position and anchor already noted and sends
    // nothing.
    if (m_quiet || (cursor.position() == m_lastPosition && cursor.anchor() == m_lastAnchor))
        return;
    EmitSelChange();
}

void RichTextBox::EmitSelChange()
{
    const QTextCursor cursor = textCursor();
    // Noted before the signal goes out, so a handler that moves the caret is compared with the new
    // place and not the old one.
    m_lastPosition = cursor.position();
    m_lastAnchor = cursor.anchor();
    emit SelChange();
}
