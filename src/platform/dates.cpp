/*
 * Reads typed dates and times into Qt values and writes them out again from a format text.
 * ReadDate tries the patterns of DateForms in order, and ReadForm turns a match into a real date
 * or nothing. Both FormatDateTime overloads end in Format, which walks the format token by token.
 * Patterns and locale are built on first use and then kept. A date typed without its year depends
 * on Today, so a fixed clock changes what it reads as.
 */
#include "platform/dates.h"

#include "platform/clock.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// The C locale carries the English month and day names.
const QLocale& English()
{
    static const QLocale english = QLocale::c();
    return english;
}

// Only the full name and the locale's short form match, so "Sep" and "september" give 9 but "Sept"
// gives nothing.
std::optional<int> MonthFromName(QStringView name)
{
    for (int month = 1; month <= 12; ++month) {
        for (const auto form : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (name.compare(English().monthName(month, form), Qt::CaseInsensitive) == 0)
                return month;
        }
    }
    return std::nullopt;
}

// The years a one- or two-digit year stands for.
constexpr int kTwoDigitYearsFrom = 1930;
constexpr int kTwoDigitYearsTo = kTwoDigitYearsFrom + 99;

// No year: the current one. One or two digits: the window 1930-2029.
std::optional<int> YearFromDigits(QStringView digits)
{
    if (digits.isEmpty())
        return Today().year();
    const int year = digits.toInt();
    if (digits.size() <= 2) {
        // The window's first century is 1930 - 30 = 1900. "30" gives 1930 and stays; "29" gives
        // 1929, which lies before the window, and becomes 2029.
        const int inFirstCentury = kTwoDigitYearsFrom - kTwoDigitYearsFrom % 100 + year;
        return inFirstCentury < kTwoDigitYearsFrom ? inFirstCentury + 100 : inFirstCentury;
    }
    // Catches four-digit texts with leading zeros: "0045" is refused rather than read as the year
    // 45 or 2045.
    if (year < 100)
        return std::nullopt;
    return year;
}

// One accepted way of writing a date: which capture holds the year, month and
// day, and whether the month is a name.
struct DateForm {
    QRegularExpression pattern;
    int yearGroup;
    int monthGroup;
    int dayGroup;
    bool monthByName;
};

// Texts reach these simplified (one blank between words), so a literal blank
// stands for any run of blanks.
const std::array<DateForm, 5>& DateForms()
{
    // Brings its own parentheses, so it takes up one capture number in each pattern that includes
    // it.
    static const QString year = QStringLiteral("([0-9]{1,2}|[0-9]{4})");
    // The separator is captured too, so that \2 can demand the same one again: 3/15-2002 does not
    // match. That is why the group numbers skip it; adding or removing parentheses in a pattern
    // means renumbering its groups.
    static const std::array<DateForm, 5> forms{{
        // 3/15/2002, 3-15-02, 03/15, 3-15
        {QRegularExpression(u"^([0-9]{1,2})([/-])([0-9]{1,2})(?:\\2"_s + year + u")?$"_s), 4, 1, 3,
         false},
        // 3.15.2002; without its year it would read like a number
        {QRegularExpression(u"^([0-9]{1,2})\\.([0-9]{1,2})\\."_s + year + u"$"_s), 3, 1, 2, false},
        // 2002-03-15, 2002/3/15
        {QRegularExpression(u"^([0-9]{4})([/.-])([0-9]{1,2})\\2([0-9]{1,2})$"_s), 1, 3, 4, false},
        // March 15, 2002   Mar 15 2002   March 15
        {QRegularExpression(u"^([A-Za-z]+) ([0-9]{1,2})(?:(?:, ?| )"_s + year + u")?$"_s), 3, 1, 2,
         true},
        // 15 March 2002   15-Mar-2002   15 Mar
        {QRegularExpression(u"^([0-9]{1,2})([ -])([A-Za-z]+)(?:\\2"_s + year + u")?$"_s), 4, 3, 1,
         true},
    }};
    return forms;
}

std::optional<QDate> ReadForm(const DateForm& form, const QString& text)
{
    const QRegularExpressionMatch match = form.pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QStringView monthText = match.capturedView(form.monthGroup);
    const std::optional<int> month =
        form.monthByName ? MonthFromName(monthText) : std::optional<int>(monthText.toInt());
    // A year left out is an empty capture, which YearFromDigits turns into the current year. So
    // "2/29" is a date only when the current year is a leap year.
    const std::optional<int> year = YearFromDigits(match.capturedView(form.yearGroup));
    if (!month || !year)
        return std::nullopt;
    // The patterns check only the number of digits; the calendar is checked here. 2/30/2002 fails,
    // and so does 15/3/2002, because its month would be 15.
    const QDate date(*year, *month, match.capturedView(form.dayGroup).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Counts the same letter in either case, so "Mm" is a run of two. The position must lie inside the
// text, as its character is read at once.
qsizetype RunLength(QStringView text, qsizetype from)
{
    const QChar letter = text[from].toLower();
    qsizetype end = from;
    while (end < text.size() && text[end].toLower() == letter)
        ++end;
    return end - from;
}

// "m" means minutes when a seconds token follows with only non-letters between.
bool SecondsFollow(QStringView format, qsizetype from)
{
    while (from < format.size() && !format[from].isLetter())
        ++from;
    return from < format.size() && format[from].toLower() == u's';
}

QString Format(const QDate& date, const QTime& time, QStringView format)
{
    if (!date.isValid())
        return {};
    // Looked for in the whole format beforehand, because the hour usually stands before the AMPM
    // that puts it on the 12-hour clock.
    const bool twelveHour = format.contains(u"AMPM", Qt::CaseInsensitive);
    QString out;
    // Copied characters leave this as it is, so in "h:mm" the colon does not stop mm from meaning
    // minutes. Any other token clears it.
    bool afterHour = false; // the previous token was an hour
    qsizetype i = 0;
    while (i < format.size()) {
        if (format.mid(i, 4).compare(u"AMPM", Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? u"AM"_s : u"PM"_s;
            i += 4;
            afterHour = false;
            continue;
        }
        const char16_t letter = format[i].toLower().unicode();
        const qsizetype run = RunLength(format, i);
        qsizetype used = 0;
        bool isHour = false;
        switch (letter) {
        case u'd':
            // A longer run is split: five letters are read as dddd and then d.
            used = std::min<qsizetype>(run, 4);
            if (used == 1)
                out += QString::number(date.day());
            else if (used == 2)
                out += TwoDigits(date.day());
            else
                out += English().dayName(date.dayOfWeek(),
                                         used == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'm':
            used = std::min<qsizetype>(run, 4);
            // Only one or two letters can mean minutes: "mm:ss" does by looking ahead, "m/d/yyyy"
            // is a month. Three or four are always the month's name.
            if (used <= 2 && (afterHour || SecondsFollow(format, i + used)))
                out += used == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
            else if (used == 1)
                out += QString::number(date.month());
            else if (used == 2)
                out += TwoDigits(date.month());
            else
                out += English().monthName(date.month(),
                                           used == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'y':
            // A single y is no token and is copied. Three are read as yy followed by a plain y.
            used = run >= 4 ? 4 : run >= 2 ? 2 : 0;
            if (used == 4)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            else if (used == 2)
                out += TwoDigits(date.year() % 100);
            break;
        case u'h': {
            used = std::min<qsizetype>(run, 2);
            int hour = time.hour();
            // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += used == 1 ? QString::number(hour) : TwoDigits(hour);
            isHour = true;
            break;
        }
        case u'n':
        case u's': {
            used = std::min<qsizetype>(run, 2);
            const int value = letter == u'n' ? time.minute() : time.second();
            out += used == 1 ? QString::number(value) : TwoDigits(value);
            break;
        }
        default:
            break;
        }
        // Nothing was recognised, so the character is copied in its own case. Moving on by one
        // here also keeps the loop from standing still.
        if (used == 0) {
            out += format[i];
            ++i;
            continue;
        }
        afterHour = isHour;
        i += used;
    }
    return out;
}

} // namespace

std::optional<QDate> ReadDate(const QString& typed)
{
    const QString text = typed.simplified();
    // A form that matches but yields no real date does not end the search; the first one to give a
    // valid date wins.
    for (const DateForm& form : DateForms()) {
        if (const std::optional<QDate> date = ReadForm(form, text))
            return date;
    }
    return std::nullopt;
}

std::optional<QTime> ReadTime(const QString& typed)
{
    static const QRegularExpression form(
        QStringLiteral("^ *([0-9]{1,2})(?::([0-9]{1,2})(?::([0-9]{1,2}))?)? *([ap]m?)? *$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    // Parts left out are empty captures and read as 0, so "7p" is 19:00:00.
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).toInt();
    const QString half = m.captured(4).toLower();
    if (half.isEmpty()) {
        // Without a letter the minutes are required, so a bare "7" is not a time.
        if (!m.hasCaptured(2) || hour > 23)
            return std::nullopt;
    } else {
        if (hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12a gives 0, 12p gives
        // 12 and 3p gives 15.
        hour = hour % 12 + (half.startsWith(u'p') ? 12 : 0);
    }
    if (minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

bool IsDate(const QString& typed) { return ReadDate(typed).has_value(); }

QString ShortDate(const QDate& date) { return FormatDateTime(date, u"m/d/yyyy"); }

bool InTwoDigitYears(const QDate& date)
{
    return date.year() >= kTwoDigitYearsFrom && date.year() <= kTwoDigitYearsTo;
}

// Shortens only years that ReadDate would bring back unchanged. 1925 keeps four digits, since
// 3/15/25 would read as 2025.
QString ShortDateTwoDigitYears(const QDate& date)
{
    return InTwoDigitYears(date) ? FormatDateTime(date, u"m/d/yy") : ShortDate(date);
}

QString FormatDateTime(const QDateTime& moment, QStringView vbFormat)
{
    return Format(moment.date(), moment.time(), vbFormat);
}

// A bare date is formatted at midnight without going through a time zone,
// where midnight may not exist on a daylight-saving day.
QString FormatDateTime(const QDate& date, QStringView vbFormat)
{
    return Format(date, QTime(0, 0), vbFormat);
}

// Month first whatever the user's locale, as ShortDate uses a fixed format. The date must be
// valid; otherwise nothing stands between the two signs.
QString JetDateLiteral(const QDate& date) { return u'#' + ShortDate(date) + u'#'; }
