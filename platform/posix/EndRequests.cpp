#include "platform/EndRequests.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array kEndSignals { SIGTERM, SIGHUP, SIGINT, SIGQUIT };

// The handler only writes a byte here; the event loop reads it (the one safe way from a signal
// handler to the rest of the program).
int signalPipe[2] = { -1, -1 };

void noteEndSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool makeSignalPipe()
{
    if (pipe(signalPipe) != 0)
        return false;
    for (const int fd : signalPipe) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

struct EndRequests::Hooks {
    std::function<void()> endSoon;
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, kEndSignals.size()> previous {};
    std::array<bool, kEndSignals.size()> hooked {};
};

EndRequests::EndRequests(std::function<void()> endSoon, std::function<void()> /*endNow*/)
    : m_hooks(std::make_unique<Hooks>())
{
    m_hooks->endSoon = std::move(endSoon);
    // Without the pipe the signals end the program as they would without this.
    if (!makeSignalPipe())
        return;
    m_hooks->notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_hooks->notifier.get(), &QSocketNotifier::activated, [hooks = m_hooks.get()] {
        char bytes[64];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) { }
        hooks->endSoon();
    });
    struct sigaction action { };
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the work's system calls go on as if nothing had come
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        struct sigaction &previous = m_hooks->previous[i];
        // A signal the program was started to ignore (nohup) stays ignored.
        if (sigaction(kEndSignals[i], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        m_hooks->hooked[i] = sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
}

EndRequests::~EndRequests()
{
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        if (m_hooks->hooked[i])
            sigaction(kEndSignals[i], &m_hooks->previous[i], nullptr);
    }
    m_hooks->notifier.reset();
    for (int &fd : signalPipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}
