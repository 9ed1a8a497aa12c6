// Where the reader's text goes: bytes decoded in the code page of their
// font or of the document, the font and colour tables, a list item's mark.
#include "formats/rtf_codepages.h"
#include "formats/rtf_reader_internal.h"

#include <algorithm>

namespace rtf_reader {

void Parser::AddByte(uchar b)
{
    switch (m_state.dest) {
    case Dest::Skip:
    case Dest::ListNumbering:
        return;
    case Dest::ColourTable:
        if (b == ';')
            CommitColour();
        return;
    case Dest::FontTable:
        if (b == ';') {
            FlushBytes();
            CommitFont();
            return;
        }
        break;
    case Dest::Text:
    case Dest::ListMark:
        break;
    }
    const char16_t c = b;
    AddText(QStringView(&c, 1));
}

// Bytes of text (each character one byte) in the code page of now.
void Parser::AddText(QStringView bytes)
{
    const int codePage = CodePage();
    if (!m_bytes.isEmpty() && (codePage != m_bytesCodePage || m_state.dest != m_bytesDest))
        FlushBytes();
    m_bytesCodePage = codePage;
    m_bytesDest = m_state.dest;
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        m_bytes[at + i] = char(bytes[i].unicode());
}

// Bytes are decoded a run at a time, as a double-byte character may come as
// \'hh followed by a plain letter.
void Parser::FlushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The Windows code pages all begin with ASCII.
    const bool ascii = m_bytesCodePage >= 1250 && m_bytesCodePage <= 1258 &&
                       std::all_of(m_bytes.cbegin(), m_bytes.cend(),
                                   [](char b) { return static_cast<uchar>(b) < 0x80; });
    const QString text =
        ascii ? QString::fromLatin1(m_bytes) : QString(Decoder(m_bytesCodePage).decode(m_bytes));
    m_bytes.clear();
    EmitText(text, m_bytesDest);
}

void Parser::EmitText(QStringView text, Dest dest)
{
    if (dest != Dest::Text && dest != Dest::FontTable && dest != Dest::ListMark)
        return;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool paragraph = c == QChar::ParagraphSeparator;
        // Controls and the document's own structure marks are not text.
        const bool dropped = (c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 ||
                             c == QChar::ObjectReplacementCharacter;
        if (!paragraph && !dropped)
            continue;
        Append(text.sliced(from, i - from), dest);
        from = i + 1;
        if (paragraph && dest == Dest::Text)
            EndParagraph();
    }
    Append(text.sliced(from), dest);
}

void Parser::Append(QStringView text, Dest dest)
{
    if (dest == Dest::Text) {
        AppendToRun(text);
    } else if (dest == Dest::ListMark) {
        m_listMark += text;
        m_listMarkState = m_state.ch;
    } else if (m_fontOpen) {
        m_fontName += text;
    }
}

void Parser::BeginFont(int number)
{
    if (m_fontOpen && !m_fontName.isEmpty())
        CommitFont();
    m_fontOpen = true;
    m_fontNumber = number;
    m_fontCharset = -1;
    m_fontName.clear();
}

void Parser::CommitFont()
{
    if (!m_fontOpen)
        return;
    m_fonts.insert(m_fontNumber, FontEntry{m_fontName.trimmed(), m_fontCharset});
    m_fontOpen = false;
    m_fontName.clear();
}

void Parser::CommitColour()
{
    m_colours.append(m_rgbSet ? QColor(m_rgb[0], m_rgb[1], m_rgb[2]) : QColor());
    m_rgb[0] = m_rgb[1] = m_rgb[2] = 0;
    m_rgbSet = false;
}

// The code page of text written now: the font's charset, else \ansicpg.
int Parser::CodePage() const
{
    if (m_state.dest == Dest::FontTable)
        return CodePageForCharset(m_fontCharset, m_ansiCodePage);
    const auto font = m_fonts.constFind(m_state.ch.font >= 0 ? m_state.ch.font : m_deff);
    const int charset = font == m_fonts.constEnd() ? -1 : font->charset;
    return CodePageForCharset(charset, m_ansiCodePage);
}

QStringDecoder& Parser::Decoder(int codePage)
{
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end())
        found = m_decoders.emplace(codePage, DecoderForCodePage(codePage)).first;
    return found->second;
}

} // namespace rtf_reader
