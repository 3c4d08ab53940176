#include "bench/ChildMeasure.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

rusage selfUsage()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double msBetween(const timeval &from, const timeval &to)
{
    return (to.tv_sec - from.tv_sec) * 1e3 + (to.tv_usec - from.tv_usec) / 1e3;
}

Sample measureHere(const std::string &base, const std::function<bool(const std::string &)> &setup,
    const std::function<void(const std::string &)> &job,
    const std::function<bool(const std::string &)> &check)
{
    Sample sample;
    QTemporaryDir dir(QFile::decodeName(base.c_str()) + QStringLiteral("/kestrin-bench-XXXXXX"));
    if (!dir.isValid())
        return sample;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    if (!setup(folder))
        return sample;

    const rusage before = selfUsage();
    const auto start = std::chrono::steady_clock::now();
    job(folder);
    const auto end = std::chrono::steady_clock::now();
    const rusage after = selfUsage();

    sample.ms = std::chrono::duration<double, std::milli>(end - start).count();
    sample.userMs = msBetween(before.ru_utime, after.ru_utime);
    sample.systemMs = msBetween(before.ru_stime, after.ru_stime);
    sample.peakKiB = after.ru_maxrss;
    sample.riseKiB = after.ru_maxrss - before.ru_maxrss;
    sample.ok = check(folder);
    return sample;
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

Sample measureInChild(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::function<void(const std::string &)> &job,
    const std::function<bool(const std::string &)> &check)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {};
    }
    if (child == 0) {
        close(channel[0]);
        const Sample sample = measureHere(base, setup, job, check);
        const bool sent
            = write(channel[1], &sample, sizeof sample) == static_cast<ssize_t>(sizeof sample);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    Sample sample;
    const bool received = readAll(channel[0], &sample, sizeof sample);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return sample;
}
