#pragma once

#include <functional>
#include <memory>

// While it exists, the requests to end the program that come from outside its window do not end
// it at once: on POSIX the signals SIGTERM (a session's logout or shutdown), SIGHUP (its terminal
// closed), SIGINT (Ctrl+C) and SIGQUIT; on Windows the end of the session and the console's
// control events. endSoon is called from the event loop and ends the program when it may;
// endNow is called where the system ends the process as soon as the call returns (the end of a
// Windows session), and brings work in progress to its end before it returns. One per process.
class EndRequests {
public:
    EndRequests(std::function<void()> endSoon, std::function<void()> endNow);
    ~EndRequests();
    EndRequests(const EndRequests &) = delete;
    EndRequests &operator=(const EndRequests &) = delete;

private:
    struct Hooks;
    std::unique_ptr<Hooks> m_hooks;
};
