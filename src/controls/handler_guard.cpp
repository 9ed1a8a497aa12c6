/*
 * Runs a handler and turns an EngineError or std::exception that leaves it into a critical message
 * box, then ends the program; other exceptions pass through.
 */
#include "controls/handler_guard.h"

#include "controls/msgbox.h"
#include "controls/program_end.h"
#include "engine/engine_error.h"

void RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const EngineError& error) {
        MsgBox(error.message(), vbOKOnly | vbCritical, QStringLiteral("Daybrook"));
        EndProgram();
    } catch (const std::exception& error) {
        MsgBox(QString::fromUtf8(error.what()), vbOKOnly | vbCritical, QStringLiteral("Daybrook"));
        EndProgram();
    }
}
