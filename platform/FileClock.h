#pragma once

#include <QtGlobal>

// A time on the clock that stamps the birth times of new files (FileId::birth's units): every
// file made before the call has a birth time not after it, and every file made once the call has
// returned has one after it. Waits for the system's file-stamping clock to move past it, which
// takes at most one of its ticks.
qint64 fileClockBoundary();
