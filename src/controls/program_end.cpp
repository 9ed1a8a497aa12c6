#include "controls/program_end.h"

#include <QApplication>
#include <QWidget>

namespace {
bool g_ended = false;
}

void EndProgram()
{
    g_ended = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return g_ended; }

void ResetProgramEnded() { g_ended = false; }
