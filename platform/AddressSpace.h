#pragma once

#include <QtGlobal>

// Fits the process to a limit on its address space (ulimit -v, prlimit --as) and says whether
// room bytes more can still be mapped; true where no such limit is set. Under a limit every
// thread's own malloc heap would reserve 64 MiB of it, so that a later thread finds no room for
// its stack and the toolkit waits for it for ever: the threads are made to share one heap.
bool fitAddressSpace(qint64 room);

// Has every large block (a listing's names, a run's new names) mapped on its own and given back to
// the system when freed. The C library would otherwise raise its line for such blocks once the
// first is freed and then keep the ones below it in the heap, where each copy a growing list
// leaves behind stays resident, which a run's peak counts (its gain: the README, Benchmarks, Tuned
// code).
void mapLargeBlocksApart();

// Room held back from a work for the window while the address space is limited: a work that
// took all that is left would leave the toolkit none for the box that ends it, and the toolkit
// does not come through that whole. Taken where it can be, given back while a box shows and at
// the end; nothing where no such limit is set.
class WindowReserve {
public:
    WindowReserve();
    ~WindowReserve();
    WindowReserve(const WindowReserve &) = delete;
    WindowReserve &operator=(const WindowReserve &) = delete;

    void giveBack();
    void takeAgain();

private:
    void *m_block = nullptr;
};
