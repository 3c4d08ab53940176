#pragma once

#include "rename/WorkClock.h"

// A work clock whose steady clock stands still until the test moves it, and whose file clock is
// the system's, set ahead by as much as the test says.
class ManualClock final : public WorkClock {
public:
    qint64 nowMs() const override { return now; }
    FileClockMark fileClock() const override
    {
        FileClockMark mark = fileClockBoundary();
        mark.time += fileClockAhead;
        return mark;
    }

    qint64 now = 0;
    qint64 fileClockAhead = 0; // in FileId::birth's units
};
