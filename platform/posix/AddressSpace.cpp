#include "platform/AddressSpace.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

bool fitAddressSpace(qint64 room)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
    // A mapping that no page backs counts against the limit all the same.
    void *probe = mmap(
        nullptr, size_t(room), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    munmap(probe, size_t(room));
    return true;
}

void mapLargeBlocksApart()
{
#ifdef M_MMAP_THRESHOLD
    // The C library's own first line, 128 KiB; set, it no longer moves.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
