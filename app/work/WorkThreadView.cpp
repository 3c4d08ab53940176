#include "app/work/WorkThreadView.h"

#include "app/work/LongWork.h"

#include <new>

void WorkThreadView::setStatus(const QString &text)
{
    m_work.onWindowThread([&] { m_window.setStatus(text); });
}

void WorkThreadView::showMessage(
    const QString &prompt, const QString &title, const QString &detailedText)
{
    m_work.showBox(
        [&] {
            m_window.showMessage(prompt, title, detailedText);
            return true;
        },
        prompt, title);
}

void WorkThreadView::setUndoEnabled(bool enabled)
{
    m_work.onWindowThread([&] { m_window.setUndoEnabled(enabled); });
}

void WorkThreadView::showProgress(int done, int total)
{
    // Progress is news the work may drop: short of memory for its call, the work goes on.
    try {
        m_work.postToWindow([this, done, total] { m_window.showProgress(done, total); });
    } catch (const std::bad_alloc &) {
    }
}
