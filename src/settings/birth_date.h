#pragma once
#include "platform/dates.h"

// A birth date as the tab shows it: with all four digits of the year, so
// that a year before 1930 reads back as it was typed.
inline QString BirthDateText(const QDate& date) { return FormatDateTime(date, u"mm/dd/yyyy"); }
