#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while it exists, so that the
// window's first text does not wait for it: on Linux Qt asks fontconfig, whose first call reads
// every configuration file and font cache (what it costs and gains: the README, Benchmarks, the
// start-up). Where Qt reads no such configuration (Windows),
// or no thread can be had, it does nothing and the first text reads it as before.
class FontWarmUp {
public:
    FontWarmUp();
    // Returns once the configuration is read: a font asked for while it is half read would have
    // fontconfig read it all a second time.
    ~FontWarmUp()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};
