#pragma once
#include <QFont>
#include <QString>
#include <QStringView>
#include <QTextFormat>
#include <QTextListFormat>
#include <array>

class QTextBlock;
class QTextCharFormat;
class QTextCursor;

// Rules of the rich text that the RTF codec and the rich-text box share, so
// that what the box reports is what gets stored.

// The font a character is drawn in: its own settings over the box's base font.
QFont EffectiveFont(const QTextCharFormat& format, const QFont& base);

// Paragraph alignment as the box reports it: 0 left, 1 right, 2 centre;
// -1 for any other (justified).
int AlignmentCode(Qt::Alignment alignment);
// The reverse; an unknown code gives left.
Qt::Alignment AlignmentFromCode(int code);

// Numbered lists: each style and the RTF word that names it in a \pn group.
struct ListNumbering {
    QTextListFormat::Style style;
    const char* word;
};
inline constexpr std::array<ListNumbering, 5> kListNumberings = {{
    {QTextListFormat::ListDecimal, "pndec"},
    {QTextListFormat::ListLowerAlpha, "pnlcltr"},
    {QTextListFormat::ListUpperAlpha, "pnucltr"},
    {QTextListFormat::ListLowerRoman, "pnlcrm"},
    {QTextListFormat::ListUpperRoman, "pnucrm"},
}};

// Font sizes are kept in twips (1/20 point): RTF carries half points, and the
// exact twips only where a size is not a whole half point (9.75 pt).
int TwipsFromPoints(double points);

// A block that goes on with the paragraph of the block before it: the
// rich-text box holds a long paragraph as several blocks (parts), each after
// the first marked with this block property. Whatever reads a document takes
// the parts as one paragraph, with no break between them.
inline constexpr int kContinuesParagraph = QTextFormat::UserProperty + 1;
bool ContinuesParagraph(const QTextBlock& block);

// Text of a document or selection with its paragraph and line breaks written
// as `newline`; object placeholders are dropped.
QString WithLineBreaks(QStringView text, QStringView newline);
// Plain text whose lines end in CR LF, CR or LF, with each line end as the
// paragraph break a document takes.
QString WithParagraphBreaks(QString text);
