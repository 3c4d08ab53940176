#pragma once

#include <QtGlobal>

// A time on the clock that stamps the birth times of new files (FileId::birth's units), and beside
// it the time since the system started, in the same units: a clock that no setting of the system
// time moves and that counts suspended time too, so that two marks tell how far the system time
// has been set back between them.
struct FileClockMark {
    qint64 time = 0;
    qint64 sinceStart = 0;
};

// A mark whose time is a boundary: every file made before the call has a birth time not after it,
// and every file made once the call has returned has one after it, while nobody sets the clock
// back. Waits for the system's file-stamping clock to move past it, which takes at most one of its
// ticks.
FileClockMark fileClockBoundary();

// The file clock's units (FileId::birth's) in a millisecond.
#ifdef Q_OS_WIN
inline constexpr qint64 kFileClockUnitsPerMs = 10'000; // 100 ns
#else
inline constexpr qint64 kFileClockUnitsPerMs = 1'000'000; // ns
#endif

// How far behind the precise time a new file may be stamped (one tick of the file-stamping clock:
// 16 ms on Windows, at most 10 ms on Linux), which also bounds how far the two clocks of two marks
// drift apart without any setting of the system time: a setting back by less is not told from
// none.
#ifdef Q_OS_WIN
inline constexpr qint64 kFileClockSlack = 16 * kFileClockUnitsPerMs;
#else
inline constexpr qint64 kFileClockSlack = 10 * kFileClockUnitsPerMs;
#endif
