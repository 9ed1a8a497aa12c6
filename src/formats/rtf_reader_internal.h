// What the RTF reader's files share: the parser, whose group stack,
// destinations, pending bytes and font and colour tables every control word
// touches. Only the reader's own files include it.
#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

class QTextCursor;

namespace rtf_reader {

enum class Dest { Text, FontTable, ColourTable, ListMark, ListNumbering, Skip };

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

} // namespace rtf_reader
