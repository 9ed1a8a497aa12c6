// The reader's reading of the RTF itself: groups, control words and
// symbols, their parameters, and what each word sets.
#include "formats/rich_text.h"
#include "formats/rtf_reader_internal.h"

#include <QTextCursor>
#include <algorithm>
#include <unordered_map>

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

// What ControlWord does for a word, not the word itself: several spellings share one value, as
// \par, \sect, \page and \row all end a paragraph.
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

// The meaning of ch depends on word: for Char it is the character to emit, for Numbers an index
// into kListNumberings. The other words leave it 0.
struct WordInfo {
    Word word;
    char16_t ch = 0;
};

// Built on the first call and kept. The keys are views of string literals, which outlive the map;
// a key made from a temporary string would dangle. Lookup is case-sensitive.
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

// A character of the RTF that stands for its byte of text, with no code.
bool IsPlainByte(char16_t c)
{
    // Raw line ends only wrap the RTF source, so they are not text, and characters above U+00FF
    // must not go through a code page.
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

} // namespace

namespace rtf_reader {

// Takes one character at a time and hands it to the group, control or text code. The edit block
// opened here is closed by Finish, so each way out of the loop has to go through it.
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
                // The bytes already waiting come before this character, so they are decoded and
                // emitted first to keep the order.
                FlushBytes();
                EmitText(QStringView(&c, 1), m_state.dest);
            } else if (m_state.dest == Dest::Text) {
                // Most of a document: plain text up to the next code, taken at once.
                const qsizetype from = m_pos - 1;
                while (!AtEnd() && IsPlainByte(Peek()))
                    ++m_pos;
                AddText(m_in.sliced(from, m_pos - from));
            } else {
                // Outside the text, bytes go singly because AddByte has to see each ';' that ends
                // a font or colour entry.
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
    // The group starts with a copy of its parent's state and changes only m_state; closing it
    // brings the saved copy back.
    m_stack.push_back(m_state);
}

// False when the document's outermost group closed: the document ends there.
bool Parser::CloseGroup()
{
    m_skipChars = 0;
    // Must come before the state is restored: the decoded text takes its character format from
    // m_state, which still belongs to the closing group.
    FlushBytes();
    // Keeps a font whose name was not ended by ';' before its group closed.
    if (m_state.dest == Dest::FontTable && !m_fontName.isEmpty())
        CommitFont();
    // Groups past kMaxDepth saved nothing, so their closing braces are only counted off. Popping
    // here would end an outer group too early.
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    if (m_stack.empty())
        return true; // a stray brace
    // The outermost state is not popped, as Finish still needs the alignment that was in force at
    // the end of the last paragraph.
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
        // Letters past the limit are still consumed, or the rest of a long word would show up as
        // text. The name is then left empty, which matches no known word.
        if (length < kMaxWord)
            word[length] = char(Peek());
        ++length;
        ++m_pos;
    }
    bool negative = false;
    // A hyphen is a sign only with a digit after it. In \b-x it stays unread and becomes text.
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
    // One space belongs to the control word as its delimiter; a second one is text.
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
    // Bytes read so far belong to the state before this word. In abc\b def, abc has to be emitted
    // before bold is switched on.
    FlushBytes();
    // The mark holds for one control word only. \* has already set the destination to Skip, where
    // words are ignored, and this lets \pn through to replace it.
    const bool afterStar = std::exchange(m_afterStar, false);
    if (m_state.dest != Dest::Skip || (afterStar && name == "pn"))
        ControlWord(name, hasParam, param);
}

void Parser::ControlWord(std::string_view word, bool hasParam, int param)
{
    const auto found = Words().find(word);
    if (found == Words().end())
        return;
    // A toggle with no number switches on: \b and \b1 set bold, \b0 clears it.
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
        // The same word opens an entry inside the font table and selects a font anywhere else.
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
        // The parameter counts half points, each 10 twips, so \fs24 gives 240 twips, or 12 points.
        // The limits are divided by 10 to clamp before scaling. Zero or less leaves the size as it
        // was.
        if (param > 0)
            ch.sizeTwips = std::clamp(param, kMinTwips / 10, kMaxTwips / 10) * 10;
        break;
    case Word::Twips:
        // Already in twips, so 195 keeps 9.75 points, which \fs cannot express. When both words
        // are given, the later one wins.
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
        // The list style is not part of the group state, so closing a group does not end the list;
        // this reset does.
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
        // In a font table or a list mark, a \par must not break the document's paragraph.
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
        // The list will draw its own mark, so the one collected from \pntext is discarded; keeping
        // it would serve only a paragraph without a list.
        m_listMark.clear();
        m_listStyle = QTextListFormat::ListDecimal;
        // Lets Finish apply the list to a last paragraph that has no closing \par.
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
        // The digits are consumed before the skip test, so a skipped \'97 disappears whole instead
        // of leaving 97 as text. \'e9 gives 14 * 16 + 9 = 233.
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
        // Joined to the pending bytes without a flush, since in a double-byte code page such as
        // 932 these values can be the second half of a character.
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
        // Emitted as Unicode directly, so the result does not depend on the current code page.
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
        // A backslash before a line end acts as \par. With CR LF the CR ends the paragraph and Run
        // ignores the LF, so only one break results.
        if (m_state.dest == Dest::Text)
            EndParagraph();
        break;
    default:
        break; // \- optional hyphen, \| \: and the unknown
    }
}

} // namespace rtf_reader
