#include "bench/ChildMeasure.h"

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double msOf(const timeval &time)
{
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A line "name: value kB" of the process's status, or 0.
long statusKiB(const char *name)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            kib = std::atol(line + length + 1);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

std::vector<Sample> measureHere(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::vector<std::function<void(const std::string &)>> &steps,
    const std::function<bool(const std::string &)> &check)
{
    std::vector<Sample> samples(steps.size());
    QTemporaryDir dir(QFile::decodeName(base.c_str()) + QStringLiteral("/kestrin-bench-XXXXXX"));
    if (!dir.isValid())
        return samples;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    if (!setup(folder))
        return samples;

    Measurement measurement = Measurement::start();
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i](folder);
        samples[i] = measurement.step();
    }
    const bool ok = check(folder);
    for (Sample &sample : samples)
        sample.ok = ok;
    return samples;
}

bool readAll(int fd, void *data, size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

} // namespace

Measurement Measurement::start()
{
    // Memory the setting up freed goes back to the system first: the job would otherwise take it
    // again without its resident size rising, and its peak would show less than it holds.
    malloc_trim(0);
    // Writing 5 there resets the peak resident size to the present one (Linux 4.0 and later).
    if (FILE *clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    Measurement measurement;
    measurement.m_startKiB = statusKiB("VmRSS");
    measurement.step();
    return measurement;
}

Sample Measurement::step()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double ms = nowMs();
    const long faults = usage.ru_minflt + usage.ru_majflt;
    Sample sample;
    sample.ms = ms - m_ms;
    sample.userMs = msOf(usage.ru_utime) - m_userMs;
    sample.systemMs = msOf(usage.ru_stime) - m_systemMs;
    sample.faults = faults - m_faults;
    sample.peakKiB = statusKiB("VmHWM");
    sample.riseKiB = sample.peakKiB - m_startKiB;
    m_ms = ms;
    m_userMs = msOf(usage.ru_utime);
    m_systemMs = msOf(usage.ru_stime);
    m_faults = faults;
    return sample;
}

std::vector<Sample> measureInChild(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::vector<std::function<void(const std::string &)>> &steps,
    const std::function<bool(const std::string &)> &check)
{
    std::vector<Sample> samples(steps.size());
    int channel[2];
    if (pipe(channel) != 0)
        return samples;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return samples;
    }
    const size_t bytes = samples.size() * sizeof(Sample);
    if (child == 0) {
        close(channel[0]);
        const std::vector<Sample> measured = measureHere(base, setup, steps, check);
        const bool sent = write(channel[1], measured.data(), bytes) == static_cast<ssize_t>(bytes);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    const bool received = readAll(channel[0], samples.data(), bytes);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::vector<Sample>(steps.size());
    return samples;
}

Sample measureInChild(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::function<void(const std::string &)> &job,
    const std::function<bool(const std::string &)> &check)
{
    const std::vector<std::function<void(const std::string &)>> steps { job };
    return measureInChild(base, setup, steps, check).front();
}
