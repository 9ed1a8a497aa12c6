// Longer than our other files on purpose: the reader is one parser whose
// group stack, destinations, pending bytes and font and colour tables every
// control word touches; split, that state would have to be shared through a
// header that nothing else may use.
#include "formats/rtf_reader.h"

#include "formats/rich_text.h"
#include "formats/rtf_codepages.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Groups nested deeper than this share their parent's state: no real document
// comes near it, and it bounds the memory a hostile one can take.
constexpr int kMaxDepth = 512;
// Numbers saturate here, so arithmetic on them cannot overflow.
constexpr qint64 kMaxParam = 1 << 30;
// RTF control words have at most 32 letters; longer ones are unknown.
constexpr qsizetype kMaxWord = 32;
// Font sizes in twips: 1 to 1638 points, the rich-edit range.
constexpr int kMinTwips = 20;
constexpr int kMaxTwips = 32760;

enum class Dest { Text, FontTable, ColourTable, ListMark, ListNumbering, Skip };

enum class Word {
    SkipDest,
    FontTable,
    ColourTable,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    F,
    FCharset,
    Fs,
    Twips,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Plain,
    Cf,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Par,
    Char, // a word that stands for one character
    U,
    Uc,
    Red,
    Green,
    Blue,
    ListMark,      // \pntext: the item's mark as text, for readers without lists
    ListNumbering, // \pn: the paragraph is a list item, numbered as it says
    Bullets,
    Numbers,
};

struct WordInfo {
    Word word;
    char16_t ch = 0;
};

const std::unordered_map<std::string_view, WordInfo>& Words()
{
    static const std::unordered_map<std::string_view, WordInfo> words = [] {
        std::unordered_map<std::string_view, WordInfo> w = {
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColourTable}},
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCpg}},
            {"deff", {Word::Deff}},
            {"f", {Word::F}},
            {"fcharset", {Word::FCharset}},
            {"fs", {Word::Fs}},
            {"dbfstw", {Word::Twips}},
            {"b", {Word::B}},
            {"i", {Word::I}},
            {"ulnone", {Word::UlNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"plain", {Word::Plain}},
            {"cf", {Word::Cf}},
            {"pard", {Word::Pard}},
            {"ql", {Word::Ql}},
            {"qc", {Word::Qc}},
            {"qr", {Word::Qr}},
            {"qj", {Word::Qj}},
            {"par", {Word::Par}},
            {"sect", {Word::Par}},
            {"page", {Word::Par}},
            {"row", {Word::Par}},
            {"line", {Word::Char, QChar::LineSeparator}},
            {"tab", {Word::Char, u'\t'}},
            {"cell", {Word::Char, u'\t'}},
            {"emdash", {Word::Char, u'\u2014'}},
            {"endash", {Word::Char, u'\u2013'}},
            {"emspace", {Word::Char, u'\u2003'}},
            {"enspace", {Word::Char, u'\u2002'}},
            {"bullet", {Word::Char, u'\u2022'}},
            {"lquote", {Word::Char, u'\u2018'}},
            {"rquote", {Word::Char, u'\u2019'}},
            {"ldblquote", {Word::Char, u'\u201C'}},
            {"rdblquote", {Word::Char, u'\u201D'}},
            {"u", {Word::U}},
            {"uc", {Word::Uc}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"pntext", {Word::ListMark}},
            {"pn", {Word::ListNumbering}},
            {"pnlvlblt", {Word::Bullets}},
        };
        for (size_t i = 0; i < kListNumberings.size(); ++i) // ch: which one
            w.emplace(kListNumberings[i].word, WordInfo{Word::Numbers, char16_t(i)});
        for (const std::string_view ul :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
              "ulwave"})
            w.emplace(ul, WordInfo{Word::Ul});
        // Destinations whose text is not part of the document.
        for (const std::string_view dest :
             {"stylesheet", "info",         "pict",      "header",
              "headerl",    "headerr",      "headerf",   "footer",
              "footerl",    "footerr",      "footerf",   "footnote",
              "annotation", "object",       "fldinst",   "pnseclvl",
              "xe",         "tc",           "txe",       "template",
              "filetbl",    "revtbl",       "listtable", "listoverridetable",
              "rsidtbl",    "generator",    "themedata", "colorschememapping",
              "datastore",  "latentstyles", "shp",       "shpinst",
              "nonshppict", "bkmkstart",    "bkmkend",   "atnid",
              "atnauthor",  "docvar",       "userprops", "xmlnstbl",
              "ftnsep",     "ftnsepc",      "ftncn",     "aftnsep",
              "aftnsepc",   "aftncn",       "pgdsctbl"})
            w.emplace(dest, WordInfo{Word::SkipDest});
        return w;
    }();
    return words;
}

struct CharState {
    int font = -1;      // -1: the document's default font (\deff)
    int sizeTwips = -1; // -1: the box's base size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = -1; // index into the colour table; -1: automatic
    friend bool operator==(const CharState&, const CharState&) = default;
};

struct GroupState {
    CharState ch;
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1; // characters that stand in for each \u
    Dest dest = Dest::Text;
};

struct FontEntry {
    QString name;
    int charset = -1;
};

// A character of the RTF that stands for its byte of text, with no code.
bool IsPlainByte(char16_t c)
{
    return c <= 0xFF && c != u'{' && c != u'}' && c != u'\\' && c != u'\r' && c != u'\n';
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

class Parser {
public:
    // Into a document at cursor, or as its text alone into text.
    Parser(QStringView in, QTextCursor& cursor) : m_in(in), m_cursor(&cursor) {}
    Parser(QStringView in, QString& text) : m_in(in), m_text(&text) {}
    void Run();

private:
    bool AtEnd() const { return m_pos >= m_in.size(); }
    char16_t Peek() const { return m_in[m_pos].unicode(); }

    void OpenGroup();
    bool CloseGroup();
    void ControlSequence();
    void ControlWord(std::string_view word, bool hasParam, int param);
    void ControlSymbol(char16_t c);
    bool SkipsFallbackChar();

    void AddByte(uchar b);
    void AddText(QStringView bytes);
    void FlushBytes();
    void EmitText(QStringView text, Dest dest);
    void Append(QStringView text, Dest dest);
    void AppendToRun(QStringView text);
    void FlushListMark();
    void FlushRun();
    void StartParagraph();
    void EndParagraph();
    void SetAlignment(Qt::Alignment alignment);
    void ApplyAlignment();
    void ApplyList();
    bool OwnsParagraph() const;
    void Finish();

    void BeginFont(int number);
    void CommitFont();
    void CommitColour();
    int CodePage() const;
    QStringDecoder& Decoder(int codePage);
    QTextCharFormat FormatFor(const CharState& state) const;

    QStringView m_in;
    qsizetype m_pos = 0;
    QTextCursor* m_cursor = nullptr;
    QString* m_text = nullptr;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_overflow = 0; // groups opened past kMaxDepth
    int m_skipChars = 0;

    int m_ansiCodePage = 1252;
    int m_deff = 0;
    QHash<int, FontEntry> m_fonts;
    bool m_fontOpen = false;
    int m_fontNumber = 0;
    int m_fontCharset = -1;
    QString m_fontName;
    QList<QColor> m_colours; // an invalid colour is "automatic"
    int m_rgb[3] = {0, 0, 0};
    bool m_rgbSet = false;

    QByteArray m_bytes; // text bytes not yet decoded
    int m_bytesCodePage = 0;
    Dest m_bytesDest = Dest::Text;
    std::map<int, QStringDecoder> m_decoders;

    QString m_runText; // decoded text not yet inserted, all in m_runState
    CharState m_runState;
    bool m_paragraphPending = false; // a \par ended the paragraph; none begun yet
    bool m_paragraphTouched = false; // text of ours went into the cursor's paragraph
    bool m_paraFormatSeen = false;
    // Set by \pn (its group ends before the paragraph does), until \pard.
    std::optional<QTextListFormat::Style> m_listStyle;
    bool m_afterStar = false; // \* came last: only destinations we know are read
    QString m_listMark;       // \pntext's text, shown only when no \pn makes a list
    CharState m_listMarkState;
};

void Parser::Run()
{
    if (m_cursor)
        m_cursor->beginEditBlock();
    while (!AtEnd()) {
        const char16_t c = Peek();
        ++m_pos;
        switch (c) {
        case u'{':
            OpenGroup();
            break;
        case u'}':
            if (!CloseGroup()) {
                Finish();
                return;
            }
            break;
        case u'\\':
            ControlSequence();
            break;
        case u'\r':
        case u'\n':
            break;
        default:
            if (SkipsFallbackChar())
                break;
            if (c > 0xFF) {
                FlushBytes();
                EmitText(QStringView(&c, 1), m_state.dest);
            } else if (m_state.dest == Dest::Text) {
                // Most of a document: plain text up to the next code, taken at once.
                const qsizetype from = m_pos - 1;
                while (!AtEnd() && IsPlainByte(Peek()))
                    ++m_pos;
                AddText(m_in.sliced(from, m_pos - from));
            } else {
                AddByte(uchar(c));
            }
        }
    }
    Finish();
}

void Parser::OpenGroup()
{
    m_skipChars = 0;
    FlushBytes();
    if (m_stack.size() >= size_t(kMaxDepth)) {
        ++m_overflow;
        return;
    }
    m_stack.push_back(m_state);
}

// False when the document's outermost group closed: the document ends there.
bool Parser::CloseGroup()
{
    m_skipChars = 0;
    FlushBytes();
    if (m_state.dest == Dest::FontTable && !m_fontName.isEmpty())
        CommitFont();
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    if (m_stack.empty())
        return true; // a stray brace
    if (m_stack.size() == 1)
        return false;
    m_state = m_stack.back();
    m_stack.pop_back();
    return true;
}

// After \uN the next uc characters are the stand-in for readers without
// Unicode; a control word, a \'hh or a \bin counts as one character.
bool Parser::SkipsFallbackChar()
{
    if (m_skipChars == 0)
        return false;
    --m_skipChars;
    return true;
}

void Parser::ControlSequence()
{
    if (AtEnd())
        return;
    const char16_t first = Peek();
    if (!IsAsciiLetter(first)) {
        ++m_pos;
        ControlSymbol(first);
        return;
    }
    char word[kMaxWord];
    qsizetype length = 0;
    while (!AtEnd() && IsAsciiLetter(Peek())) {
        if (length < kMaxWord)
            word[length] = char(Peek());
        ++length;
        ++m_pos;
    }
    bool negative = false;
    if (m_pos + 1 < m_in.size() && Peek() == u'-' && IsDigit(m_in[m_pos + 1].unicode())) {
        negative = true;
        ++m_pos;
    }
    bool hasParam = false;
    qint64 value = 0;
    while (!AtEnd() && IsDigit(Peek())) {
        hasParam = true;
        value = std::min(value * 10 + (Peek() - u'0'), kMaxParam);
        ++m_pos;
    }
    if (!AtEnd() && Peek() == u' ')
        ++m_pos;
    const int param = int(negative ? -value : value);
    const std::string_view name =
        length <= kMaxWord ? std::string_view(word, size_t(length)) : std::string_view();
    if (name == "bin") {
        // Binary data is never text; skip it whatever the destination.
        if (param > 0)
            m_pos += std::min<qsizetype>(param, m_in.size() - m_pos);
        SkipsFallbackChar();
        return;
    }
    if (SkipsFallbackChar())
        return;
    FlushBytes();
    const bool afterStar = std::exchange(m_afterStar, false);
    if (m_state.dest != Dest::Skip || (afterStar && name == "pn"))
        ControlWord(name, hasParam, param);
}

void Parser::ControlWord(std::string_view word, bool hasParam, int param)
{
    const auto found = Words().find(word);
    if (found == Words().end())
        return;
    const auto on = [&] { return !hasParam || param != 0; };
    const bool inText = m_state.dest == Dest::Text;
    CharState& ch = m_state.ch;
    switch (found->second.word) {
    case Word::SkipDest:
        m_state.dest = Dest::Skip;
        break;
    case Word::FontTable:
        m_state.dest = Dest::FontTable;
        m_fontOpen = false;
        break;
    case Word::ColourTable:
        m_state.dest = Dest::ColourTable;
        m_rgbSet = false;
        break;
    case Word::Ansi:
        m_ansiCodePage = 1252;
        break;
    case Word::Mac:
        m_ansiCodePage = 10000;
        break;
    case Word::Pc:
        m_ansiCodePage = 437;
        break;
    case Word::Pca:
        m_ansiCodePage = 850;
        break;
    case Word::AnsiCpg:
        if (param > 0)
            m_ansiCodePage = param;
        break;
    case Word::Deff:
        m_deff = param;
        break;
    case Word::F:
        if (m_state.dest == Dest::FontTable)
            BeginFont(param);
        else
            ch.font = param;
        break;
    case Word::FCharset:
        if (m_state.dest == Dest::FontTable)
            m_fontCharset = param;
        break;
    case Word::Fs:
        if (!hasParam)
            param = 24;
        if (param > 0)
            ch.sizeTwips = std::clamp(param, kMinTwips / 10, kMaxTwips / 10) * 10;
        break;
    case Word::Twips:
        if (param > 0)
            ch.sizeTwips = std::clamp(param, kMinTwips, kMaxTwips);
        break;
    case Word::B:
        ch.bold = on();
        break;
    case Word::I:
        ch.italic = on();
        break;
    case Word::Ul:
        ch.underline = on();
        break;
    case Word::UlNone:
        ch.underline = false;
        break;
    case Word::Strike:
        ch.strike = on();
        break;
    case Word::Plain:
        ch = CharState();
        break;
    case Word::Cf:
        ch.colour = std::max(param, -1);
        break;
    case Word::Pard:
        SetAlignment(Qt::AlignLeft);
        m_listStyle.reset();
        break;
    case Word::Ql:
        SetAlignment(Qt::AlignLeft);
        break;
    case Word::Qc:
        SetAlignment(Qt::AlignHCenter);
        break;
    case Word::Qr:
        SetAlignment(Qt::AlignRight);
        break;
    case Word::Qj:
        SetAlignment(Qt::AlignJustify);
        break;
    case Word::Par:
        if (inText)
            EndParagraph();
        break;
    case Word::Char:
        EmitText(QStringView(&found->second.ch, 1), m_state.dest);
        break;
    case Word::U: {
        const char16_t unit = char16_t(param & 0xFFFF); // negative N: the unit N + 65536
        EmitText(QStringView(&unit, 1), m_state.dest);
        m_skipChars = m_state.uc;
        break;
    }
    case Word::Uc:
        m_state.uc = hasParam ? std::max(param, 0) : 1;
        break;
    case Word::Red:
    case Word::Green:
    case Word::Blue:
        if (m_state.dest == Dest::ColourTable) {
            const int index = found->second.word == Word::Red     ? 0
                              : found->second.word == Word::Green ? 1
                                                                  : 2;
            m_rgb[index] = std::clamp(param, 0, 255);
            m_rgbSet = true;
        }
        break;
    case Word::ListMark:
        m_state.dest = Dest::ListMark;
        break;
    case Word::ListNumbering:
        // Numbered unless it says otherwise.
        m_state.dest = Dest::ListNumbering;
        m_listMark.clear();
        m_listStyle = QTextListFormat::ListDecimal;
        m_paraFormatSeen = true;
        break;
    case Word::Bullets:
    case Word::Numbers:
        if (m_state.dest == Dest::ListNumbering)
            m_listStyle = found->second.word == Word::Bullets
                              ? QTextListFormat::ListDisc
                              : kListNumberings[found->second.ch].style;
        break;
    }
}

void Parser::ControlSymbol(char16_t c)
{
    if (c == u'\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && !AtEnd() && HexValue(Peek()) >= 0) {
            value = value * 16 + HexValue(Peek());
            ++digits;
            ++m_pos;
        }
        if (SkipsFallbackChar())
            return;
        if (digits > 0)
            AddByte(uchar(value));
        return;
    }
    if (SkipsFallbackChar())
        return;
    switch (c) {
    case u'\\':
    case u'{':
    case u'}':
        AddByte(uchar(c));
        return;
    default:
        break;
    }
    FlushBytes();
    switch (c) {
    case u'*':
        m_state.dest = Dest::Skip;
        m_afterStar = true;
        break;
    case u'~': {
        const char16_t nbsp = 0x00A0;
        EmitText(QStringView(&nbsp, 1), m_state.dest);
        break;
    }
    case u'_': {
        const char16_t hyphen = 0x2011;
        EmitText(QStringView(&hyphen, 1), m_state.dest);
        break;
    }
    case u'\r':
    case u'\n':
        if (m_state.dest == Dest::Text)
            EndParagraph();
        break;
    default:
        break; // \- optional hyphen, \| \: and the unknown
    }
}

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

} // namespace

bool IsRtf(QStringView text) { return text.startsWith(u"{\\rtf"); }

void InsertRtf(QStringView rtf, QTextCursor& cursor) { Parser(rtf, cursor).Run(); }

QString RtfText(QStringView rtf)
{
    QString text;
    text.reserve(rtf.size() / 2);
    Parser(rtf, text).Run();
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
