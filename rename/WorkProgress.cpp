#include "rename/WorkProgress.h"

#include "rename/RunView.h"

namespace {

constexpr qint64 kQuietMs = 500;
constexpr qint64 kIntervalMs = 100;

} // namespace

WorkProgress::WorkProgress(RunView &view, int total)
    : m_view(view)
    , m_total(total)
    , m_nextReportMs(kQuietMs)
{
    m_clock.start();
}

void WorkProgress::report(int done)
{
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed < m_nextReportMs)
        return;
    m_nextReportMs = elapsed + kIntervalMs;
    m_view.showProgress(done, m_total);
}
