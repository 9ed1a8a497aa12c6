#include "controls/program_end.h"

#include "store/account_keys.h"
#include "store/sqlite_db.h"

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
    // The key is wiped, and the journal closed: the last connection to close
    // copies the log into the file and removes it.
    ForgetSignedInKey();
    Connection::CloseAll();
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return g_ended; }

void ResetProgramEnded() { g_ended = false; }
