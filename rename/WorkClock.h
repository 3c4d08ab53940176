#pragma once

#include "platform/FileClock.h"

#include <QtGlobal>

// The clocks that the work goes by: milliseconds on a steady clock, from any start, for its
// progress; and the clock that stamps files, for which files the run's end came after. The
// program uses steadyWorkClock(); tests hand in a clock they set themselves.
class WorkClock {
public:
    virtual ~WorkClock() = default;
    virtual qint64 nowMs() const = 0;
    // fileClockBoundary() of the system, or a test's.
    virtual FileClockMark fileClock() const = 0;
};

// The system's monotonic clock and its file clock.
const WorkClock &steadyWorkClock();
