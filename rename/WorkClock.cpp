#include "rename/WorkClock.h"

#include <chrono>

namespace {

class SteadyWorkClock final : public WorkClock {
public:
    qint64 nowMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    FileClockMark fileClock() const override { return fileClockBoundary(); }
};

} // namespace

const WorkClock &steadyWorkClock()
{
    // Never destroyed: a work that the process waits for at exit() goes on reading it while
    // exit() destroys what was made after the wait was set up.
    static const SteadyWorkClock *const clock = new SteadyWorkClock;
    return *clock;
}
