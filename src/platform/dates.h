#pragma once
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

// The system's reading of a typed date, month before day as on a US system.
// Accepted, with blanks around the whole text ignored:
//   m/d/y, m-d-y          (one separator throughout; the year may be left out)
//   m.d.y                 (year required: 3.15 reads as a number)
//   yyyy-m-d, yyyy/m/d, yyyy.m.d
//   March 15, 2002   Mar 15 2002   March 15
//   15 March 2002    15-Mar-2002   15 Mar
// Month names are English, full or three letters, any case. A year of one or
// two digits falls in 1930-2029; a four-digit year is taken as written (from
// 100 on); a missing year is the current one. Anything else, a day the month
// does not have included, is no date: no day/month swapping, no times.
std::optional<QDate> ReadDate(const QString& typed);
bool IsDate(const QString& typed);

// The system's reading of a typed time of day: h, h:mm or h:mm:ss followed by
// a or p, am or pm (any case, blanks allowed before it), hours 0-12 then;
// without the letters, h:mm or h:mm:ss on the 24-hour clock. 12a is midnight,
// 12p noon. Blanks around the whole text are ignored.
std::optional<QTime> ReadTime(const QString& typed);

// The system's short date form, M/d/yyyy (3/15/2002).
QString ShortDate(const QDate& date);
// True for the years a typed two-digit year reads as (1930-2029), the ones
// shown with two digits where room is short.
bool InTwoDigitYears(const QDate& date);
// The same with two-digit years (3/15/02) for those years; other years keep
// four digits.
QString ShortDateTwoDigitYears(const QDate& date);

// Formats with the date/time tokens of the program's format texts:
//   d dd ddd dddd   day, two-digit day, Fri, Friday
//   m mm mmm mmmm   month, two-digit month, Mar, March; minutes right after
//                   an hour token or right before a seconds token
//   yy yyyy         year
//   h hh n nn s ss  hour, minute, second (hh two digits)
//   AMPM AM/PM      AM or PM; either one puts hours on the 12-hour clock
// Every other character is copied as it stands. Names are always English.
QString FormatDateTime(const QDateTime& moment, QStringView vbFormat);
QString FormatDateTime(const QDate& date, QStringView vbFormat);

// A date as a literal of Jet's SQL dialect: #3/15/2002#.
QString JetDateLiteral(const QDate& date);
