#include "platform/AddressSpace.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace {

// Room for the toolkit to make and show a box, with some to spare.
constexpr size_t kWindowRoom = 8 * 1024 * 1024;

bool addressSpaceLimited()
{
    rlimit limit {};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// A mapping that no page backs; it counts against the limit all the same.
void *mapUnbacked(size_t size)
{
    void *block
        = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

} // namespace

bool fitAddressSpace(qint64 room)
{
    if (!addressSpaceLimited())
        return true;
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
    void *probe = mapUnbacked(size_t(room));
    if (!probe)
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

WindowReserve::WindowReserve()
{
    takeAgain();
}

WindowReserve::~WindowReserve()
{
    giveBack();
}

void WindowReserve::giveBack()
{
    if (m_block)
        munmap(m_block, kWindowRoom);
    m_block = nullptr;
}

void WindowReserve::takeAgain()
{
    if (!m_block && addressSpaceLimited())
        m_block = mapUnbacked(kWindowRoom);
}
