#include "platform/FileClock.h"

#include <windows.h>

namespace {

qint64 fromFileTime(const FILETIME &time)
{
    return qint64((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

qint64 systemTime()
{
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    return fromFileTime(time);
}

} // namespace

FileClockMark fileClockBoundary()
{
    // NTFS stamps new files with the system time, which moves by ticks of up to 15.6 ms; the
    // precise time is never behind it, so it is the boundary once the system time has passed it.
    FILETIME precise;
    GetSystemTimePreciseAsFileTime(&precise);
    const qint64 boundary = fromFileTime(precise);
    // Milliseconds since the start, suspended time included, in 100 ns. Coarse, but the undo
    // compares the listing's creation times as they are here, not against the boundary.
    const qint64 sinceStart = qint64(GetTickCount64()) * kFileClockUnitsPerMs;
    // The bound only keeps a clock set back meanwhile from holding here.
    for (int tries = 0; tries < 100 && systemTime() <= boundary; ++tries)
        Sleep(1);
    return { boundary, sinceStart };
}
