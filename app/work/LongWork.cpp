#include "app/work/LongWork.h"

#include "platform/AddressSpace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The work that the process waits for when it exits.
std::atomic<LongWork *> workAtExit = nullptr;
// The work that runs on the window's thread itself, no thread having been had for it.
LongWork *workOnWindowThread = nullptr;

// The toolkit ends the process with exit() when its display goes away (the X server ending, the
// window's client killed), wherever the window's thread is: the work is finished first.
void finishWorkAtExit()
{
    if (LongWork *work = workAtExit.load())
        work->finishUnattended();
}

// Writes a box that was not shown, its title and its text, to standard error.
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

// Runs the box's event loop; short of memory inside it, the window is lost there, before the box,
// whose loop is gone from under it, could be used or destroyed.
void execWithinMemory(QDialog &box)
{
    try {
        box.exec();
    } catch (const std::bad_alloc &) {
        LongWork::windowShortOfMemory();
    }
}

// Says that the program ends for want of memory, and exits with status 1 at once: the toolkit's
// objects, perhaps half made, are neither used nor destroyed again.
[[noreturn]] void endShortOfMemory()
{
    const char *const sentence = "Kestrin はメモリが足りなくなったため終了します。\n";
    try {
        // In the system's 8-bit encoding where there is memory for it.
        std::fputs(qPrintable(QString::fromUtf8(sentence)), stderr);
    } catch (const std::bad_alloc &) {
        std::fputs(sentence, stderr);
    }
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

LongWork::LongWork(std::function<void()> endProgram)
    : m_endProgram(std::move(endProgram))
{
    // Once, with the first window: what exit() tears down after this handler has run is all that
    // was made before, and the work's thread needs none of the window's objects once unattended.
    static const bool registered = std::atexit(finishWorkAtExit) == 0;
    Q_UNUSED(registered);
}

LongWork::~LongWork() = default;

bool LongWork::runWork(const std::function<void()> &work)
{
    if (isBusy())
        return false;
    m_stage = Stage::Work;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_blocker.emplace();
    const auto end = qScopeGuard([this] {
        // Still busy while the input given meanwhile is dropped, so that none of it starts work.
        m_blocker.reset();
        QGuiApplication::restoreOverrideCursor();
        m_stage = Stage::Idle;
        if (m_endRequested)
            m_endProgram();
    });
    runOnThread(work);
    return true;
}

bool LongWork::runDialog(const std::function<void()> &dialog)
{
    if (isBusy())
        return false;
    m_stage = Stage::Dialog;
    const auto end = qScopeGuard([this] {
        m_stage = Stage::Idle;
        if (m_endRequested)
            m_endProgram();
    });
    dialog();
    return true;
}

void LongWork::runOnThread(const std::function<void()> &work)
{
    std::exception_ptr failure;
    QEventLoop loop;
    const auto body = [&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        m_workRunning = false;
        m_changed.notify_all();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    {
        const std::lock_guard lock(m_mutex);
        m_workRunning = true;
        m_unattended = false;
    }
    WindowReserve reserve;
    m_reserve = &reserve;
    const auto noReserve = qScopeGuard([this] { m_reserve = nullptr; });
    // A new thread for each work: the work may confine its thread to its own folder for good,
    // which must hold neither the window's thread nor a later work in another folder.
    std::thread thread;
    try {
        thread = std::thread(body);
    } catch (const std::system_error &) {
        // No thread to be had (the system's limit reached): the work runs here instead.
        workOnWindowThread = this;
        body();
        workOnWindowThread = nullptr;
        if (m_windowLost)
            endShortOfMemory();
    }
    if (thread.joinable()) {
        workAtExit = this;
        try {
            loop.exec();
        } catch (const std::bad_alloc &) {
            // Unwound out of the toolkit's event loop, with the work still running.
            windowShortOfMemory();
        }
        // The loop ends before the work only when the application quits meanwhile.
        finishUnattended();
        workAtExit = nullptr;
        thread.join();
    }
    if (failure)
        std::rethrow_exception(failure);
}

bool LongWork::runWindowCall(const std::function<void()> &call)
{
    if (m_windowLost)
        return false;
    try {
        call();
        return true;
    } catch (const std::bad_alloc &) {
        windowShortOfMemory();
        return false;
    }
}

bool LongWork::onWindowThread(const std::function<void()> &call)
{
    if (QThread::currentThread() == thread())
        return runWindowCall(call);
    // Shared with the queued call, which must not run once the work has stopped waiting for it.
    struct Request {
        std::function<void()> call;
        bool done = false;
        bool ran = false;
        bool abandoned = false;
    };
    const auto request = std::make_shared<Request>(Request { call });
    std::unique_lock lock(m_mutex);
    if (m_unattended)
        return false;
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            {
                const std::lock_guard check(m_mutex);
                if (request->abandoned)
                    return;
            }
            const bool ran = runWindowCall(request->call);
            const std::lock_guard done(m_mutex);
            request->done = true;
            request->ran = ran;
            m_changed.notify_all();
        },
        Qt::QueuedConnection);
    m_changed.wait(lock, [&] { return request->done || m_unattended; });
    request->abandoned = !request->done;
    return request->ran;
}

void LongWork::postToWindow(const std::function<void()> &call)
{
    if (QThread::currentThread() == thread()) {
        runWindowCall(call);
        return;
    }
    const std::lock_guard lock(m_mutex);
    if (!m_unattended)
        QMetaObject::invokeMethod(
            this, [this, call] { runWindowCall(call); }, Qt::QueuedConnection);
}

bool LongWork::showModal(QDialog &box)
{
    if (m_stage != Stage::Work) {
        if (m_endRequested)
            return false;
        execWithinMemory(box);
        return true;
    }
    // The box waits for the user: it takes input and shows the normal cursor.
    m_blocker->setPaused(true);
    QGuiApplication::restoreOverrideCursor();
    const auto resume = qScopeGuard([this] {
        m_openBox = nullptr;
        m_blocker->setPaused(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    });
    // Asked for until the box shows, too.
    if (m_endRequested)
        return false;
    m_openBox = &box;
    execWithinMemory(box);
    return true;
}

void LongWork::showBox(
    const std::function<bool()> &show, const QString &prompt, const QString &title)
{
    bool shown = false;
    // The room held back from the work is the window's while the box shows.
    if (m_reserve)
        m_reserve->giveBack();
    onWindowThread([&] { shown = show(); });
    if (m_reserve)
        m_reserve->takeAgain();
    if (!shown)
        writeUnshownMessage(prompt, title);
}

void LongWork::requestEnd()
{
    if (m_stage == Stage::Idle) {
        m_endProgram();
        return;
    }
    if (m_stage == Stage::Dialog) {
        // The window does not close under its open dialog, which would drop the end: the dialog
        // and its boxes are closed, and the program ends as the dialog's step returns.
        m_endRequested = true;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                dialog->reject();
        }
        return;
    }
    // A session gives its programs a grace period before it kills them (about 90 s with
    // systemd), and renames in one folder take far less: the work is finished, not broken off.
    m_endRequested = true;
    if (m_openBox)
        m_openBox->reject();
}

void LongWork::finishUnattended()
{
    std::unique_lock lock(m_mutex);
    m_unattended = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_workRunning; });
}

void LongWork::windowShortOfMemory()
{
    if (LongWork *work = workOnWindowThread) {
        // That work is further down this thread's stack: it goes on without the window.
        work->m_windowLost = true;
        return;
    }
    if (LongWork *work = workAtExit.load())
        work->finishUnattended();
    endShortOfMemory();
}
