#include "platform/clock.h"

namespace {
QDateTime g_fixed; // invalid = the real clock
}

QDateTime Now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

QDate Today() { return Now().date(); }

void SetFixedNow(const QDateTime& moment) { g_fixed = moment; }

void AdvanceFixedNow(qint64 seconds)
{
    if (g_fixed.isValid())
        g_fixed = g_fixed.addSecs(seconds);
}

void ClearFixedNow() { g_fixed = QDateTime(); }
