#pragma once
#include <QDateTime>

// The one place the program reads the time of day, so tests can fix it.
QDateTime Now();
QDate Today();

// Test hooks: freeze the clock at a moment, or let it run again.
void SetFixedNow(const QDateTime& moment);
void ClearFixedNow();
