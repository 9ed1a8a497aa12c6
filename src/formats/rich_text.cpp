/*
 * Converts between Qt's text types and the plain values that stand for them: alignment codes,
 * sizes in twips, and strings with their breaks rewritten. The functions keep no state, so they
 * can be called in any order.
 */
#include "formats/rich_text.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <cmath>

QFont EffectiveFont(const QTextCharFormat& format, const QFont& base)
{
    return format.font().resolve(base);
}

int AlignmentCode(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return -1;
    if (horizontal & Qt::AlignHCenter)
        return 2;
    if (horizontal & Qt::AlignRight)
        return 1;
    return 0;
}

Qt::Alignment AlignmentFromCode(int code)
{
    switch (code) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    // Justified text, reported as -1, lands here too, so it comes back as left.
    default:
        return Qt::AlignLeft;
    }
}

// 9.75 points gives 195; zero or a negative size gives 0.
int TwipsFromPoints(double points) { return points > 0 ? int(std::lround(points * 20)) : 0; }

bool ContinuesParagraph(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kContinuesParagraph);
}

QString WithLineBreaks(QStringView text, QStringView newline)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0; // the text from here on is not yet in out
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QChar::ParagraphSeparator && c != QChar::LineSeparator &&
            c != QChar::ObjectReplacementCharacter)
            continue;
        out += text.sliced(from, i - from);
        if (c != QChar::ObjectReplacementCharacter)
            out += newline;
        from = i + 1;
    }
    out += text.sliced(from);
    return out;
}

QString WithParagraphBreaks(QString text)
{
    // The pairs go first: otherwise the CR of a CR LF would become a line feed of its own, and one
    // line end would make two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
