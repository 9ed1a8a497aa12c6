#pragma once
#include "platform/dates.h"

// A birth date as the tab shows it: with all four digits of the year, so
// that a year before 1930 reads back as it was typed.
inline constexpr QStringView kBirthDateFormat = u"mm/dd/yyyy";
inline QString BirthDateText(const QDate& date) { return FormatDateTime(date, kBirthDateFormat); }
// The same form as the tooltip and the refusal name it to a person.
inline QString BirthDateForm() { return kBirthDateFormat.toString().toUpper(); }
