#pragma once

#include <QtGlobal>

// Fits the process to a limit on its address space (ulimit -v, prlimit --as) and says whether
// room bytes more can still be mapped; true where no such limit is set. Under a limit every
// thread's own malloc heap would reserve 64 MiB of it, so that a later thread finds no room for
// its stack and the toolkit waits for it for ever: the threads are made to share one heap.
bool fitAddressSpace(qint64 room);
