#pragma once

#include "rename/RunView.h"

class LongWork;

// The window's run view as the work's thread reaches it: each call is carried to the window's
// thread, and the work waits for those that change what the user sees (progress it does not
// wait for). Its boxes go the one way to a box, LongWork::showBox, which writes one that cannot
// be shown (the process ending without the window, say) to standard error.
class WorkThreadView final : public RunView {
public:
    WorkThreadView(RunView &window, LongWork &work)
        : m_window(window)
        , m_work(work)
    {
    }

    void setStatus(const QString &text) override;
    void showMessage(
        const QString &prompt, const QString &title, const QString &detailedText) override;
    void setUndoEnabled(bool enabled) override;
    void showProgress(int done, int total) override;

private:
    RunView &m_window;
    LongWork &m_work;
};
