#pragma once

#include <QtGlobal>

class RunView;
class WorkClock;

// Tells the view how far long work has come: nothing for its first half second, then files done
// of total about every tenth of a second. advance is cheap enough to call for every file: it
// looks at the clock only every 64th file, since even the quickest renames take microseconds
// each, so that 64 of them pass in far less than the tenth of a second between updates.
class WorkProgress {
public:
    static constexpr qint64 kQuietMs = 500;
    static constexpr qint64 kIntervalMs = 100;
    static constexpr int kFilesPerClockCheck = 64;

    WorkProgress(RunView &view, int total, const WorkClock &clock);

    void advance(int done)
    {
        if (done % kFilesPerClockCheck == 0)
            report(done);
    }

private:
    void report(int done);

    RunView &m_view;
    int m_total;
    const WorkClock &m_clock;
    qint64 m_nextReportMs;
};
