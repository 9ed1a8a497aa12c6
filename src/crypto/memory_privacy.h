#pragma once

// Keeps the words this process holds out of crash dumps and out of memory
// once freed: it writes no core file; it is not dumpable, so no ptrace by
// another process of the same user and no reading of its /proc memory; and
// the allocator overwrites each block it is given back (glibc keeps up to
// seven freed blocks of each size per thread unwiped, for reuse). The
// program and each of its tools call it first thing.
void KeepMemoryPrivate();
