#pragma once

#include <QElapsedTimer>

class RunView;

// Tells the view how far long work has come: nothing for its first half second, then files done
// of total about every tenth of a second. advance is cheap enough to call for every file: it
// looks at the clock only every 64th file.
class WorkProgress {
public:
    WorkProgress(RunView &view, int total);

    void advance(int done)
    {
        if (done % 64 == 0)
            report(done);
    }

private:
    void report(int done);

    RunView &m_view;
    int m_total;
    QElapsedTimer m_clock;
    qint64 m_nextReportMs;
};
