#pragma once

#include <QtGlobal>

// The clock that long work's progress goes by: milliseconds on a steady clock, from any start.
// The program uses steadyWorkClock(); tests hand in a clock they set themselves.
class WorkClock {
public:
    virtual ~WorkClock() = default;
    virtual qint64 nowMs() const = 0;
};

// The system's monotonic clock.
const WorkClock &steadyWorkClock();
