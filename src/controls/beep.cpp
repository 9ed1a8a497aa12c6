/*
 * Sounds the application's beep and counts the calls for the whole process.
 */
#include "controls/beep.h"

#include <QApplication>

namespace {
int g_beeps = 0;
}

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int BeepCount() { return g_beeps; }
