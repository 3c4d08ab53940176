#include "app/WorkThreadView.h"

#include "app/LongWork.h"

#include <cstdio>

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
    m_work.postToWindow([this, done, total] { m_window.showProgress(done, total); });
}

void writeUnshownMessage(const QString &prompt, const QString &title)
{
    std::fputs(qPrintable(u"Kestrin: "_s + title + u": "_s + prompt + u'\n'), stderr);
    std::fflush(stderr);
}
