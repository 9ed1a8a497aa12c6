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
    default:
        return Qt::AlignLeft;
    }
}

int TwipsFromPoints(double points) { return points > 0 ? int(std::lround(points * 20)) : 0; }

bool ContinuesParagraph(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kContinuesParagraph);
}

QString WithLineBreaks(QStringView text, QStringView newline)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            out += newline;
        else if (c != QChar::ObjectReplacementCharacter)
            out += c;
    }
    return out;
}

QString WithParagraphBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}
