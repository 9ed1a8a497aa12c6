#include "controls/richtextbox.h"

#include "formats/rich_text.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "formats/stored_text.h"
#include "platform/colours.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>
#include <memory>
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
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QAbstractScrollArea::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

QString RichTextBox::TextRTF() const { return QString::fromLatin1(WriteRtf(*document())); }

void RichTextBox::setTextRTF(const QString& rtf)
{
    m_quiet = true;
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    InsertStoredText(rtf, cursor);
    document()->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(document()));
    m_quiet = false;
    EmitSelChange();
}

void RichTextBox::setSelRTF(const QString& rtf) { InsertAtSelection(rtf, IsRtf(rtf)); }

QString RichTextBox::Text() const { return WithLineBreaks(document()->toRawText(), kNewline); }

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }

void RichTextBox::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = document()->characterCount() - 1;
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + std::max(length, 0), start, end),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    return WithLineBreaks(textCursor().selectedText(), kNewline);
}

void RichTextBox::setSelText(const QString& text) { InsertAtSelection(text, false); }

QVariant RichTextBox::SelBold() const
{
    return UniformChar([](const QFont& font, const QTextCharFormat&) { return font.bold(); });
}

void RichTextBox::setSelBold(bool on)
{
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
    const int last = cursor.hasSelection() ? cursor.selectionEnd() - 1 : start;
    std::optional<int> code;
    for (QTextBlock block = document()->findBlock(start);
         block.isValid() && block.position() <= last; block = block.next()) {
        const int here = AlignmentCode(block.blockFormat().alignment());
        if (code && *code != here)
            return {};
        code = here;
    }
    return code && *code >= 0 ? QVariant(*code) : QVariant();
}

void RichTextBox::setSelAlignment(int alignment)
{
    if (alignment >= 0 && alignment <= 2)
        setAlignment(AlignmentFromCode(alignment));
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
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeCurrentCharFormat(format);
}

QVariant RichTextBox::SelColor() const
{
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
    document()->setDefaultFont(base);
}

QString RichTextBox::BaseFontName() const { return document()->defaultFont().family(); }

double RichTextBox::BaseFontSize() const { return document()->defaultFont().pointSizeF(); }

void RichTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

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
    for (const QString& type : RtfMimeTypes()) {
        if (source->hasFormat(type)) {
            const QString rtf = QString::fromLatin1(source->data(type));
            InsertAtSelection(rtf, IsRtf(rtf));
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    // Qt's own selection data lists a fixed set of formats; copy them over so
    // that RTF can be added beside them.
    const std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : own->formats())
        data->setData(format, own->data(format));
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(textCursor().selection());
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
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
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
    if (at.hasSelection())
        at.setPosition(start);
    return value(EffectiveFont(at.charFormat(), base), at.charFormat());
}

void RichTextBox::InsertAtSelection(const QString& content, bool rtf)
{
    QTextCursor cursor = textCursor();
    m_quiet = true;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (rtf)
        InsertRtf(content, cursor);
    else
        cursor.insertText(WithParagraphBreaks(content));
    cursor.endEditBlock();
    setTextCursor(cursor);
    m_quiet = false;
    EmitSelChange();
}

void RichTextBox::FitWrapToWords(int position, int, int added)
{
    const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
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
    if (m_quiet || (cursor.position() == m_lastPosition && cursor.anchor() == m_lastAnchor))
        return;
    EmitSelChange();
}

void RichTextBox::EmitSelChange()
{
    const QTextCursor cursor = textCursor();
    m_lastPosition = cursor.position();
    m_lastAnchor = cursor.anchor();
    emit SelChange();
}
