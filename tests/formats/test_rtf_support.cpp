/*
 * Converts between QTextDocument and a compact notation of one string per paragraph, so that tests
 * can state formatted documents as plain tables. Describe walks blocks and fragments and writes
 * each run's signature; Build parses such lines and recreates the document through a cursor.
 * Signature and FormatOf are the two halves of the run format and must change together, as must
 * the list marks in Describe and ListStyle. Describe reads the document's default font as the
 * base, so callers set it first with UseTestBaseFont.
 */
#include "test_rtf_support.h"

#include "formats/rich_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// A letter's position is its alignment code: 0 is L, 1 is R and 2 is C. Justified has no code here
// and is handled apart as J.
const QString kAlignments = QStringLiteral("LRC");

QString Signature(const QTextCharFormat& format, const QFont& base)
{
    const QFont font = EffectiveFont(format, base);
    QStringList parts = {font.family(), QString::number(font.pointSizeF())};
    if (font.bold())
        parts << QStringLiteral("b");
    if (font.italic())
        parts << QStringLiteral("i");
    if (font.underline())
        parts << QStringLiteral("u");
    if (font.strikeOut())
        parts << QStringLiteral("s");
    // The colour is written only when the run sets one, which keeps explicit black (#000000)
    // distinct from automatic.
    if (format.foreground().style() != Qt::NoBrush)
        parts << format.foreground().color().name();
    return parts.join(u' ');
}

QTextCharFormat FormatOf(const QString& signature)
{
    QStringList parts = signature.split(u' ');
    QTextCharFormat format;
    // Family names hold spaces: the family is everything before the size.
    qsizetype sizeAt = 0;
    // "Times New Roman 10 i" stops at index 3, giving the family "Times New Roman", the size 10
    // and the flag i. A family word that starts with a digit would be taken for the size.
    while (sizeAt < parts.size() && !parts[sizeAt].front().isDigit())
        ++sizeAt;
    format.setFontFamilies(QStringList{parts.mid(0, sizeAt).join(u' ')});
    format.setFontPointSize(parts.value(sizeAt).toDouble());
    for (const QString& part : parts.mid(sizeAt + 1)) {
        if (part == u"b")
            format.setFontWeight(QFont::Bold);
        if (part == u"i")
            format.setFontItalic(true);
        if (part == u"u")
            format.setFontUnderline(true);
        if (part == u"s")
            format.setFontStrikeOut(true);
        if (part.startsWith(u'#'))
            format.setForeground(QColor(part));
    }
    return format;
}

// The style of a list from its first item's mark: a bullet, or 1., a., A.,
// i. or I.
QTextListFormat::Style ListStyle(const QString& mark)
{
    static const QHash<QString, QTextListFormat::Style> styles = {
        {QStringLiteral("\u2022"), QTextListFormat::ListDisc},
        {QStringLiteral("a."), QTextListFormat::ListLowerAlpha},
        {QStringLiteral("A."), QTextListFormat::ListUpperAlpha},
        {QStringLiteral("i."), QTextListFormat::ListLowerRoman},
        {QStringLiteral("I."), QTextListFormat::ListUpperRoman}};
    return styles.value(mark, QTextListFormat::ListDecimal);
}

} // namespace

QStringList Describe(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        // An empty paragraph loses its alignment and font in this notation, but an empty list item
        // keeps its mark.
        if (block.text().isEmpty() && !list) {
            lines << QStringLiteral("-");
            continue;
        }
        const int code = AlignmentCode(block.blockFormat().alignment());
        QString line = code < 0 ? QStringLiteral("J") : kAlignments.mid(code, 1);
        if (list)
            line += (list->format().style() == QTextListFormat::ListDisc ? QStringLiteral("\u2022")
                                                                         : list->itemText(block)) +
                    u' ';
        // Neighbouring fragments may differ in properties the signature leaves out; comparing
        // signatures merges them. Starting afresh for each block makes its first run show its
        // signature.
        QString last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString signature = Signature(it.fragment().charFormat(), document.defaultFont());
            if (signature != last)
                line += u'«' + signature + u'»';
            line += it.fragment().text();
            last = signature;
        }
        lines << line;
    }
    return lines;
}

void Build(const QStringList& paragraphs, QTextDocument* into)
{
    // A run's text goes on to the next «, so the text itself cannot contain that character.
    static const QRegularExpression run(QStringLiteral("«([^»]*)»([^«]*)"));
    into->clear();
    QTextCursor cursor(into);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        const QString& line = paragraphs[i];
        QTextBlockFormat block;
        const qsizetype code = kAlignments.indexOf(line.front());
        // insertBlock carries over the previous paragraph's format, so the alignment is set anew
        // each time. A "-" line is not in kAlignments and gives code -1.
        block.setAlignment(line.front() == u'J' ? Qt::AlignJustify : AlignmentFromCode(int(code)));
        cursor.setBlockFormat(block);
        static const QRegularExpression item(QStringLiteral("^.(\u2022|\\w+\\.) "));
        if (const auto mark = item.match(line); mark.hasMatch()) {
            // The mark picks a style only when a list starts. After another item it is ignored, so
            // two lists need a paragraph between them.
            if (QTextList* previous = cursor.block().previous().textList())
                previous->add(cursor.block());
            else
                cursor.createList(ListStyle(mark.captured(1)));
        }
        for (const auto& match : run.globalMatch(line))
            cursor.insertText(match.captured(2), FormatOf(match.captured(1)));
    }
}

void UseTestBaseFont(QTextDocument* document)
{
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(10);
    document->setDefaultFont(base);
}

QString PlainLines(const QTextDocument& document)
{
    return WithLineBreaks(document.toRawText(), u"\n");
}
