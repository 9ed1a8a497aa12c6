/*
 * Takes the time from one stored moment while that is valid and from the system clock otherwise;
 * Today goes through Now, so both always follow the same source.
 */
#include "platform/clock.h"

namespace {
QDateTime g_fixed; // invalid = the real clock
}

QDateTime Now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

QDate Today() { return Now().date(); }

void SetFixedNow(const QDateTime& moment) { g_fixed = moment; }

void ClearFixedNow() { g_fixed = QDateTime(); }
