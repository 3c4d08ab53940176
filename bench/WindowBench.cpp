#include "bench/WindowBench.h"

#include "bench/BareFolder.h"
#include "bench/BenchCase.h"
#include "bench/ChildMeasure.h"
#include "bench/FloorJobs.h"
#include "bench/Median.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSteps = 2; // the run, then its undo
const char *const kStepNames[kSteps] = { "Window add", "Window undo" };

// The floor's run and undo in one child: the folder stays open and the run's listing is kept for
// the undo, as a program keeps what it renamed.
std::vector<Sample> measureFloor(const std::string &base, int count)
{
    const auto dir = std::make_shared<int>(-1);
    const auto listed = std::make_shared<BareFolder::PackedNames>();
    return measureInChild(
        base,
        [count](const std::string &folder) {
            // A forked child maps each page of code again as it first runs it, many at a time:
            // one run and undo over a folder of one file does that before the measurement, as
            // the idle window has for the window's code. The listing skips the folder.
            const std::string warmUp = folder + "/warm-up";
            if (mkdir(warmUp.c_str(), 0755) != 0 || !BareFolder::createFiles(warmUp, { "a" }))
                return false;
            const int warmDir = BareFolder::openFolder(warmUp);
            FloorJobs::undo(warmDir,
                FloorJobs::rename(warmDir, addPrefix, FloorJobs::Order::Readdir), addPrefix);
            close(warmDir);
            return BareFolder::createFiles(folder, sampleNames(count));
        },
        { [=](const std::string &folder) {
             *dir = BareFolder::openFolder(folder);
             *listed = FloorJobs::rename(*dir, addPrefix, FloorJobs::Order::Readdir);
         },
            [=](const std::string &) {
                FloorJobs::undo(*dir, *listed, addPrefix);
                close(*dir);
            } },
        [count](const std::string &folder) { return holdsExactly(folder, sampleNames(count)); });
}

struct WindowSamples {
    std::vector<Sample> steps = std::vector<Sample>(kSteps);
    int progressUpdates[kSteps] = {};
};

// One window measurement: the child started on a fresh folder of count files, its samples read
// back, and the folder checked afterwards. Samples not ok when the child failed.
WindowSamples measureWindow(const std::string &base, int count, const QString &benchProgram)
{
    WindowSamples samples;
    const QString pattern = QFile::decodeName(base.c_str()) + u"/kestrin-bench-XXXXXX"_s;
    QTemporaryDir work(pattern);
    QTemporaryDir program(pattern);
    const std::string folder = QFile::encodeName(work.path()).toStdString();
    if (!work.isValid() || !program.isValid()
        || !BareFolder::createFiles(folder, sampleNames(count)))
        return samples;

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    child.start(benchProgram, { u"--window-child"_s, work.path(), program.path() });
    // The toolkit's notes (the off-screen platform's) show only when the child failed.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        std::fputs(child.readAllStandardError().constData(), stderr);
        return samples;
    }
    int step = 0;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (step == kSteps || !line.startsWith("step "))
            continue;
        Sample &sample = samples.steps[size_t(step)];
        int ok = 0;
        const int read = std::sscanf(line.constData(), "step %d %lf %lf %lf %ld %ld %ld %d", &ok,
            &sample.ms, &sample.userMs, &sample.systemMs, &sample.peakKiB, &sample.riseKiB,
            &sample.faults, &samples.progressUpdates[step]);
        sample.ok = read == 8 && ok == 1;
        ++step;
    }
    const bool restored = holdsExactly(folder, sampleNames(count));
    for (Sample &sample : samples.steps)
        sample.ok = sample.ok && restored;
    return samples;
}

struct Column {
    std::vector<double> ms, cpuMs, faults;
    long riseKiB = 0; // largest

    void add(const Sample &sample)
    {
        ms.push_back(sample.ms);
        cpuMs.push_back(sample.userMs + sample.systemMs);
        faults.push_back(double(sample.faults));
        riseKiB = std::max(riseKiB, sample.riseKiB);
    }
};

} // namespace

bool runWindowBench(
    const std::vector<int> &sizes, int repeat, const std::string &base, const QString &benchProgram)
{
    std::printf("\nThe real window off screen, a process of its own, from the click to its box "
                "(answered at once);\nthe floor lists into one block of bytes and renames in "
                "readdir order, its undo makes the undo's\nstatus call and renames back in its "
                "list order. cpu: median user + kernel time; rise: the\nlargest peak above the "
                "idle window or the floor's start, for the undo over run and undo;\nfaults: "
                "median page faults; updates: progress shown, in the last window run.\n");
    std::printf("%-12s %7s %13s %6s %15s %6s %15s %17s %8s\n", "case", "files", "wall ms f/W",
        "ratio", "cpu ms f/W", "ratio", "rise B/file f/W", "faults f/W", "updates");
    bool allOk = true;
    for (const int size : sizes) {
        Column floor[kSteps], window[kSteps];
        int updates[kSteps] = {};
        bool ok = true;
        for (int run = 0; run < repeat; ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((run + turn) % 2 == 0) {
                    const std::vector<Sample> samples = measureFloor(base, size);
                    for (int step = 0; step < kSteps; ++step) {
                        ok = ok && samples[size_t(step)].ok;
                        floor[step].add(samples[size_t(step)]);
                    }
                } else {
                    const WindowSamples samples = measureWindow(base, size, benchProgram);
                    for (int step = 0; step < kSteps; ++step) {
                        ok = ok && samples.steps[size_t(step)].ok;
                        window[step].add(samples.steps[size_t(step)]);
                        updates[step] = samples.progressUpdates[step];
                    }
                }
            }
        }
        for (int step = 0; step < kSteps; ++step) {
            if (!ok) {
                std::printf("%-12s %7d   FAILED: a job did not leave the expected files\n",
                    kStepNames[step], size);
                allOk = false;
                continue;
            }
            const Column &f = floor[step];
            const Column &w = window[step];
            const double perFile = size > 0 ? 1024.0 / size : 0;
            std::printf("%-12s %7d %6.0f/%-6.0f %6.2f %7.0f/%-7.0f %6.2f %7.1f/%-7.1f "
                        "%8.0f/%-8.0f %8d\n",
                kStepNames[step], size, median(f.ms), median(w.ms), median(w.ms) / median(f.ms),
                median(f.cpuMs), median(w.cpuMs), median(w.cpuMs) / median(f.cpuMs),
                f.riseKiB * perFile, w.riseKiB * perFile, median(f.faults), median(w.faults),
                updates[step]);
        }
        std::fflush(stdout);
    }
    return allOk;
}
