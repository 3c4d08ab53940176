#pragma once

#include "app/work/InputBlocker.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class QDialog;
class WindowReserve;
class QString;

// The one way into the window's work, so that work is one step: a run (with its take-back) or an
// undo goes on a thread of its own while the window keeps painting and drops every input, and
// nothing enters work while other work is in progress. A request to end the program waits for
// work in progress to come to its end; so does the end of the process itself (the display gone,
// say), which finishes the work without the window. Lives on the window's thread.
class LongWork final : public QObject {
public:
    // endProgram ends the application; the window passes QCoreApplication::quit.
    explicit LongWork(std::function<void()> endProgram);
    ~LongWork() override;

    // True from the start of work or of the folder dialog to its end.
    bool isBusy() const { return m_stage != Stage::Idle; }

    // Runs work on its own thread and returns when it has ended, or does nothing when other work
    // or the folder dialog is in progress (then false). Without a thread (none can be made) it
    // runs here, the window unpainted until it ends.
    bool runWork(const std::function<void()> &work);
    // Runs dialog here, with input as usual, unless work is in progress (then false).
    bool runDialog(const std::function<void()> &dialog);

    // Runs call on the window's thread and waits for it. False when it ran short of memory, and
    // from the work's thread without running it once the process is ending (finishUnattended).
    bool onWindowThread(const std::function<void()> &call);
    // Runs call on the window's thread later, or here when that is the window's thread; dropped
    // when it runs short of memory.
    void postToWindow(const std::function<void()> &call);
    // Shows a modal box: during work with input let through and the normal cursor, and closed
    // when the program is asked to end. False, and nothing shown, once it is asked to end.
    bool showModal(QDialog &box);
    // The one way to a box, from either thread: runs show on the window's thread and waits for
    // it; show makes the box, shows it with showModal and says whether it was shown. A box that
    // is not shown (the program asked to end, the process ending without the window, or memory
    // short for it) is written to standard error instead, prompt and title, so that its news is
    // not lost.
    void showBox(const std::function<bool()> &show, const QString &prompt, const QString &title);

    // Ends the program: at once outside work, the folder dialog and its boxes closed, otherwise
    // once the work has come to its end.
    void requestEnd();
    // For an end that cannot wait for the window's event loop (the process about to exit):
    // lets the work go on without the window and waits until it has ended.
    void finishUnattended();

    // The window's thread ran short of memory inside the toolkit (making a box, handling an
    // event, in an event loop), whose objects may now be half made: the window is not used
    // again. The work in progress comes to its end without it, its boxes written to standard
    // error, and then the program says so and exits with status 1; at once outside work. Where
    // the work itself runs on the window's thread, the end comes as that work returns.
    static void windowShortOfMemory();

private:
    enum class Stage { Idle, Dialog, Work };

    void runOnThread(const std::function<void()> &work);
    // Runs a window call here; false, and the window lost, when it runs short of memory.
    bool runWindowCall(const std::function<void()> &call);

    std::function<void()> m_endProgram;
    Stage m_stage = Stage::Idle;
    bool m_endRequested = false;
    std::optional<InputBlocker> m_blocker; // while work runs
    QDialog *m_openBox = nullptr; // the box shown during work
    WindowReserve *m_reserve = nullptr; // during work: room held back from it for its boxes
    bool m_windowLost = false; // short of memory in the toolkit during work on the window's thread

    // Between the window's thread and the work's.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_workRunning = false;
    bool m_unattended = false;
};
