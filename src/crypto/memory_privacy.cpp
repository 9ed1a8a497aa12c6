#include "crypto/memory_privacy.h"

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

void KeepMemoryPrivate()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // Every block freed is overwritten: the copies of a person's words that
    // Qt's strings, documents and models leave behind when freed are gone
    // with them, not only those the program wipes itself.
    mallopt(M_PERTURB, 0x5a);
}
