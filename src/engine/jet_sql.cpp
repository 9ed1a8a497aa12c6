/*
 * Copies a statement from left to right and rewrites only what SQLite reads differently. Quoted
 * text is recognised first, so a # or the word True inside it is never touched. The count after
 * Top is held back until the end, because SQLite wants its LIMIT after everything else.
 */
#include "engine/jet_sql.h"

#include "engine/engine_error.h"

#include <QDate>
#include <QStringList>

namespace {

QString DateLiteral(QStringView inner)
{
    // Month comes first: #3/9/2001# splits into 3, 9 and 2001 and becomes '2001-03-09'. A part
    // that is not a number turns into 0, which makes the date invalid and raises the error.
    const QStringList parts = inner.toString().trimmed().split(u'/');
    QDate date;
    if (parts.size() == 3)
        date = QDate(parts[2].toInt(), parts[0].toInt(), parts[1].toInt());
    if (!date.isValid())
        throw EngineError(QStringLiteral("Syntax error in date in query expression '#%1#'.")
                              .arg(inner.toString()));
    return QLatin1Char('\'') + date.toString(Qt::ISODate) + QLatin1Char('\'');
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

QString TranslateJet(const QString& jet)
{
    QString out;
    out.reserve(jet.size() + 16);
    QString limit;
    qsizetype i = 0;
    while (i < jet.size()) {
        const QChar c = jet[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = jet.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the statement as it stands. A doubled
            // quote inside text is copied as two adjoining strings, which leaves it unchanged.
            const qsizetype stop = end < 0 ? jet.size() : end + 1;
            out += QStringView(jet).mid(i, stop - i);
            i = stop;
        } else if (c == u'#') {
            const qsizetype end = jet.indexOf(u'#', i + 1);
            if (end < 0)
                throw EngineError(QStringLiteral("Syntax error in date in query expression."));
            out += DateLiteral(QStringView(jet).mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (IsWordChar(c)) {
            qsizetype end = i;
            // Whole words are compared, so a name such as Topic or True_1 passes through.
            while (end < jet.size() && IsWordChar(jet[end]))
                ++end;
            const QStringView word = QStringView(jet).mid(i, end - i);
            if (word.compare(u"True", Qt::CaseInsensitive) == 0)
                out += u'1';
            else if (word.compare(u"False", Qt::CaseInsensitive) == 0)
                out += u'0';
            else if (word.compare(u"Top", Qt::CaseInsensitive) == 0 && limit.isEmpty()) {
                qsizetype n = end;
                while (n < jet.size() && jet[n] == u' ')
                    ++n;
                qsizetype digits = n;
                while (digits < jet.size() && jet[digits].isDigit())
                    ++digits;
                // "Select Top 5 Name" becomes "Select Name" with LIMIT 5 at the end. Without
                // digits after it, Top is copied like any other word.
                if (digits > n) {
                    limit = jet.mid(n, digits - n);
                    end = digits;
                    while (end < jet.size() && jet[end] == u' ')
                        ++end;
                } else
                    out += word;
            } else
                out += word;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    if (!limit.isEmpty())
        out += QStringLiteral(" LIMIT ") + limit;
    return out;
}
