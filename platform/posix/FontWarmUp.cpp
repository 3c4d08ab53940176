#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include <system_error>

namespace {

// Keeps the read off the CPU that the window's thread runs on, where the process may use another:
// a new thread may start on its creator's CPU, and some schedulers then let the two share it for
// the whole read rather than move either, so the window's thread waited for the read it was to
// be spared.
void runBeside([[maybe_unused]] std::thread &reader)
{
#ifdef __linux__
    cpu_set_t others;
    CPU_ZERO(&others);
    const int current = sched_getcpu();
    if (current < 0 || sched_getaffinity(0, sizeof others, &others) != 0)
        return;
    CPU_CLR(current, &others);
    if (CPU_COUNT(&others) > 0)
        pthread_setaffinity_np(reader.native_handle(), sizeof others, &others);
#endif
}

} // namespace

FontWarmUp::FontWarmUp()
{
    try {
        m_thread = std::thread([] { FcInit(); });
        runBeside(m_thread);
    } catch (const std::system_error &) {
        // No thread: the first font reads the configuration on the window's own thread.
    }
}
