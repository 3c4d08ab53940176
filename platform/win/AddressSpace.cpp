#include "platform/AddressSpace.h"

// Windows sets no limit on a process's address space (a job's limit is on committed memory,
// which the toolkit meets as failed allocations like any other shortage).
bool fitAddressSpace(qint64 /*room*/)
{
    return true;
}

// Windows' heap maps blocks of about half a MiB and more on their own and returns them when freed.
void mapLargeBlocksApart() { }

// Nothing to hold back where no limit is set on the address space.
WindowReserve::WindowReserve() = default;
WindowReserve::~WindowReserve() = default;
void WindowReserve::giveBack() { }
void WindowReserve::takeAgain() { }
