#include "platform/EndRequests.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

namespace {

// The hooks of the one EndRequests, for the console's handler, which takes no context.
std::function<void()> *consoleEndSoon = nullptr;
std::function<void()> *consoleEndNow = nullptr;

BOOL WINAPI onConsoleControl(DWORD event)
{
    // Called on a thread of its own: the request goes to the event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (consoleEndSoon)
                (*consoleEndSoon)();
        },
        Qt::QueuedConnection);
    // Closing the console, logging off and shutting down end the process once this returns.
    const bool endsOnReturn
        = event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (endsOnReturn && consoleEndNow)
        (*consoleEndNow)();
    return TRUE;
}

// The session's end reaches the program's windows as WM_ENDSESSION; Windows ends the process
// once the window has handled it, and waits for that.
class SessionEndFilter final : public QAbstractNativeEventFilter {
public:
    explicit SessionEndFilter(std::function<void()> &endNow)
        : m_endNow(endNow)
    {
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG &msg = *static_cast<const MSG *>(message);
        if (msg.message == WM_ENDSESSION && msg.wParam)
            m_endNow();
        return false;
    }

private:
    std::function<void()> &m_endNow;
};

} // namespace

struct EndRequests::Hooks {
    std::function<void()> endSoon;
    std::function<void()> endNow;
    std::unique_ptr<SessionEndFilter> sessionEnd;
};

EndRequests::EndRequests(std::function<void()> endSoon, std::function<void()> endNow)
    : m_hooks(std::make_unique<Hooks>())
{
    m_hooks->endSoon = std::move(endSoon);
    m_hooks->endNow = std::move(endNow);
    consoleEndSoon = &m_hooks->endSoon;
    consoleEndNow = &m_hooks->endNow;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    m_hooks->sessionEnd = std::make_unique<SessionEndFilter>(m_hooks->endNow);
    QCoreApplication::instance()->installNativeEventFilter(m_hooks->sessionEnd.get());
}

EndRequests::~EndRequests()
{
    QCoreApplication::instance()->removeNativeEventFilter(m_hooks->sessionEnd.get());
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
    consoleEndSoon = nullptr;
    consoleEndNow = nullptr;
}
