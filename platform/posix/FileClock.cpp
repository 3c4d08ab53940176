#include "platform/FileClock.h"

#include "platform/posix/Nanoseconds.h"

#include <time.h>

namespace {

qint64 now(clockid_t clock)
{
    timespec time;
    clock_gettime(clock, &time);
    return nanoseconds(time);
}

} // namespace

FileClockMark fileClockBoundary()
{
    // Files are stamped from the coarse real-time clock, or since Linux 6.13 now and then from a
    // finer time within its tick; neither is ever ahead of the precise clock, so its time is
    // the boundary. Once the coarse clock has passed it, every file made is stamped after it.
    // The time since the start is read on both sides of it until no pause of the thread came
    // between them, so that a mark's two times are the same moment's to within 100 us.
    qint64 sinceStart = 0;
    qint64 boundary = 0;
    for (int tries = 0; tries < 100; ++tries) {
        sinceStart = now(CLOCK_BOOTTIME);
        boundary = now(CLOCK_REALTIME);
        if (now(CLOCK_BOOTTIME) - sinceStart <= 100'000)
            break;
    }
#ifdef CLOCK_REALTIME_COARSE
    // A tick is at most 10 ms; the bound only keeps a clock set back meanwhile from holding here.
    for (int tries = 0; tries < 100 && now(CLOCK_REALTIME_COARSE) <= boundary; ++tries) {
        const timespec pause { 0, 1'000'000 };
        nanosleep(&pause, nullptr);
    }
#endif
    return { boundary, sinceStart };
}
