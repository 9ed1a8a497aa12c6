// Building the document from the reader's text: runs in their character
// format, paragraphs with their alignment and lists; and the reader's entry
// points, into a document or as its text alone.
#include "formats/rtf_reader.h"

#include "formats/rtf_reader_internal.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace rtf_reader {

void Parser::AppendToRun(QStringView text)
{
    if (text.isEmpty())
        return;
    FlushListMark();
    if (m_paragraphPending)
        StartParagraph();
    if (!m_runText.isEmpty() && !(m_runState == m_state.ch))
        FlushRun();
    if (m_runText.isEmpty())
        m_runState = m_state.ch;
    m_runText += text;
    m_paragraphTouched = true;
}

// A list item's mark is its list's to draw; without a list it is shown as
// the text it is.
void Parser::FlushListMark()
{
    if (m_listMark.isEmpty())
        return;
    const QString mark = std::exchange(m_listMark, QString());
    if (m_listStyle)
        return;
    const CharState state = std::exchange(m_state.ch, m_listMarkState);
    AppendToRun(mark);
    m_state.ch = state;
}

void Parser::FlushRun()
{
    if (m_runText.isEmpty())
        return;
    if (m_cursor)
        m_cursor->insertText(m_runText, FormatFor(m_runState));
    else
        m_text->append(m_runText);
    m_runText.clear();
}

void Parser::StartParagraph()
{
    FlushRun();
    if (m_cursor)
        m_cursor->insertBlock(QTextBlockFormat(), FormatFor(m_state.ch));
    else
        m_text->append(QChar::ParagraphSeparator);
    m_paragraphPending = false;
    m_paragraphTouched = true;
}

// A paragraph takes the properties in force at its end. The next paragraph is
// begun only when something follows, so a closing \par adds no empty one.
void Parser::EndParagraph()
{
    FlushListMark();
    FlushRun();
    if (m_paragraphPending)
        StartParagraph();
    if (m_cursor && OwnsParagraph()) {
        ApplyAlignment();
        ApplyList();
    }
    if (m_cursor && m_cursor->block().length() == 1)
        m_cursor->setBlockCharFormat(FormatFor(m_state.ch));
    m_paragraphPending = true;
    m_paragraphTouched = false;
}

// Inserted after the text of a paragraph, an empty first paragraph only ends
// it: it does not restyle what was there.
bool Parser::OwnsParagraph() const { return m_paragraphTouched || m_cursor->block().length() == 1; }

void Parser::SetAlignment(Qt::Alignment alignment)
{
    m_state.align = alignment;
    m_paraFormatSeen = true;
}

void Parser::ApplyAlignment()
{
    QTextBlockFormat format;
    format.setAlignment(m_state.align);
    m_cursor->mergeBlockFormat(format);
}

// A list item joins the list of the paragraph before it when that is a list
// of the same kind.
void Parser::ApplyList()
{
    if (!m_listStyle || m_cursor->block().textList())
        return;
    QTextList* previous = m_cursor->block().previous().textList();
    if (previous && previous->format().style() == *m_listStyle)
        previous->add(m_cursor->block());
    else
        m_cursor->createList(*m_listStyle);
}

void Parser::Finish()
{
    FlushBytes();
    FlushListMark();
    FlushRun();
    if (!m_cursor)
        return;
    if (!m_paragraphPending && m_paraFormatSeen && OwnsParagraph()) {
        ApplyAlignment();
        ApplyList();
    }
    m_cursor->endEditBlock();
}

QTextCharFormat Parser::FormatFor(const CharState& state) const
{
    QTextCharFormat format;
    const auto font = m_fonts.constFind(state.font >= 0 ? state.font : m_deff);
    if (font != m_fonts.constEnd() && !font->name.isEmpty())
        format.setFontFamilies(QStringList{font->name});
    if (state.sizeTwips > 0)
        format.setFontPointSize(state.sizeTwips / 20.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    if (state.colour >= 0 && state.colour < m_colours.size() && m_colours[state.colour].isValid())
        format.setForeground(m_colours[state.colour]);
    return format;
}

} // namespace rtf_reader

bool IsRtf(QStringView text) { return text.startsWith(u"{\\rtf"); }

void InsertRtf(QStringView rtf, QTextCursor& cursor) { rtf_reader::Parser(rtf, cursor).Run(); }

QString RtfText(QStringView rtf)
{
    QString text;
    text.reserve(rtf.size() / 2);
    rtf_reader::Parser(rtf, text).Run();
    return text;
}

void ReadRtf(const QByteArray& rtf, QTextDocument* into)
{
    // Replacing everything leaves nothing to undo; recording it costs time and memory.
    const bool undo = into->isUndoRedoEnabled();
    into->setUndoRedoEnabled(false);
    into->clear();
    QTextCursor cursor(into);
    InsertRtf(QString::fromLatin1(rtf), cursor);
    into->setUndoRedoEnabled(undo);
}
