#pragma once

// Ends the program at once: every window is hidden and the event loop told
// to quit. The caller must return straight away.
void EndProgram();
bool ProgramEnded();
void ResetProgramEnded(); // tests start many programs in one process
