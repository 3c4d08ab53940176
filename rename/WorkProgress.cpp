#include "rename/WorkProgress.h"

#include "rename/RunView.h"
#include "rename/WorkClock.h"

WorkProgress::WorkProgress(RunView &view, int total, const WorkClock &clock)
    : m_view(view)
    , m_total(total)
    , m_clock(clock)
    , m_nextReportMs(clock.nowMs() + kQuietMs)
{
}

void WorkProgress::report(int done)
{
    const qint64 now = m_clock.nowMs();
    if (now < m_nextReportMs)
        return;
    m_nextReportMs = now + kIntervalMs;
    m_view.showProgress(done, m_total);
}
