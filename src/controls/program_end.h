#pragma once
#include <functional>

class QObject;

// Ends the program at once: every window is hidden and the event loop told
// to quit. The caller must return straight away.
void EndProgram();
bool ProgramEnded();
void ResetProgramEnded(); // tests start many programs in one process

// The program ends as at Quit when the session or the system asks it to
// (SIGTERM, SIGHUP, SIGINT), and the journal is closed again when the event
// loop has ended, after whatever handler was still running.
void EndProgramOnRequest();
// Runs write, while owner lives, when an end is requested and before the
// program ends, so the words being typed are kept (a draft) at once.
void BeforeRequestedEnd(QObject* owner, std::function<void()> write);
