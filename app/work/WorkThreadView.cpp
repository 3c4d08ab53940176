#include "app/work/WorkThreadView.h"

#include "app/work/LongWork.h"

#include <cstdio>
#include <new>

using namespace Qt::StringLiterals;

void WorkThreadView::setStatus(const QString &text)
{
    m_work.onWindowThread([&] { m_window.setStatus(text); });
}

void WorkThreadView::showMessage(
    const QString &prompt, const QString &title, const QString &detailedText)
{
    if (!m_work.onWindowThread([&] { m_window.showMessage(prompt, title, detailedText); }))
        writeUnshownMessage(prompt, title);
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

void writeUnshownMessage(const QString &prompt, const QString &title)
{
    try {
        std::fputs(qPrintable(u"Kestrin: "_s + title + u": "_s + prompt + u'\n'), stderr);
    } catch (const std::bad_alloc &) {
        // Without the memory even for the text, a line that needs none says that much.
        std::fputs("Kestrin: メモリが足りないため、結果を表示できませんでした。\n", stderr);
    }
    std::fflush(stderr);
}
