#pragma once

#include "rename/WorkClock.h"

// A work clock that stands still until the test moves it.
class ManualClock final : public WorkClock {
public:
    qint64 nowMs() const override { return now; }

    qint64 now = 0;
};
