/*
 * Converts between texts and numbers by fixed rules, independent of the user's locale. The
 * functions keep no state.
 */
#include "platform/numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The blanks that Val skips wherever they stand.
bool IsValBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

} // namespace

double Val(const QString& text)
{
    QString compact;
    for (const QChar c : text) {
        if (!IsValBlank(c))
            compact += c;
    }

    // The longest leading piece of the form [+-]digits[.digits][(E|D)[+-]digits].
    qsizetype i = 0;
    const auto skipSign = [&] {
        if (i < compact.size() && (compact[i] == u'+' || compact[i] == u'-'))
            ++i;
    };
    const auto skipDigits = [&] {
        const qsizetype from = i;
        while (i < compact.size() && IsDigit(compact[i]))
            ++i;
        return i - from;
    };
    skipSign();
    // Digits on both sides of the point count together, so ".5" and "5." are numbers while "."
    // alone gives 0.
    qsizetype digits = skipDigits();
    if (i < compact.size() && compact[i] == u'.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0)
        return 0;
    QString number = compact.left(i);
    if (i < compact.size() && (compact[i].toUpper() == u'E' || compact[i].toUpper() == u'D')) {
        // The exponent is added only if digits follow the letter, so "5 dogs" is still 5. A D is
        // rewritten as e for the conversion: "1D3" gives 1000.
        const qsizetype mark = i++;
        skipSign();
        if (skipDigits() > 0)
            number += u'e' + compact.mid(mark + 1, i - mark - 1);
    }

    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok && std::isfinite(value) ? value : 0;
}

qint64 RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    // As a double this literal rounds up to 2^63, so the upper test includes it. The lower test
    // does not, because -2^63 still fits. Casting a value outside the range would be undefined.
    constexpr double kLimit = 9223372036854775807.0; // 2^63, just past qint64's range
    if (rounded >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

QString Trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString NumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3.
    return QString::number(value, 'g', 15).toUpper();
}

QString ZeroPad(qint64 value, int width)
{
    // Negated as unsigned because the smallest qint64 has no positive counterpart. The sign is
    // added after padding, so it does not count towards the width.
    const QString digits =
        QString::number(value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value))
            .rightJustified(width, u'0');
    return value < 0 ? u'-' + digits : digits;
}
