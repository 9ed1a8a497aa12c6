#pragma once

// Keeps the words this process holds out of crash dumps: it writes no core
// file, and is not dumpable, so no core file, no ptrace of another process
// of the same user and no reading of its /proc memory shows them. The
// program and each of its tools call it first thing.
void KeepMemoryPrivate();
