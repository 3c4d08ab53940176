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
