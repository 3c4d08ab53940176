#include "bench/WindowBench.h"

#include "bench/BareFolder.h"
#include "bench/BenchCase.h"
#include "bench/ChildMeasure.h"
#include "bench/EngineRun.h"
#include "bench/FloorJobs.h"
#include "bench/Median.h"
#include "bench/WindowOperations.h"
#include "platform/FolderHandle.h"
#include "platform/WorkConfinement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSteps = 2; // the run, then its undo

// A forked child maps each page of code again as it first runs it, many pages at a time: running
// the job once over a folder of one file inside the case's folder (which the listing skips, as a
// folder) does that before the measurement, as the idle window has done for the window's code.
bool warmUp(const std::string &folder, const std::function<void(const std::string &)> &job)
{
    const std::string warmUpFolder = folder + "/warm-up";
    if (mkdir(warmUpFolder.c_str(), 0755) != 0
        || !BareFolder::createFiles(warmUpFolder, sampleNames(1)))
        return false;
    job(warmUpFolder);
    return true;
}

// Makes the case's files after the warm-up with job.
std::function<bool(const std::string &)> setUp(
    int count, const std::function<void(const std::string &)> &job)
{
    return [count, job](const std::string &folder) {
        return warmUp(folder, job) && createSampleFiles(folder, count);
    };
}

std::function<bool(const std::string &)> restored(int count)
{
    return [count](const std::string &folder) { return holdsExactly(folder, sampleNames(count)); };
}

// The floor's steps: its run and undo, each followed by the sync of the folder that the window
// makes before its box, timed on its own.
enum FloorStep { FloorRun, FloorRunSync, FloorUndo, FloorUndoSync, FloorSteps };

// Where the floor renames: on the child's own thread, or as the window's work does, on a thread
// of its own that confines itself to the folder first.
enum class FloorThread { Own, Confined };

// Runs job, which renames in folder, on the floor's thread.
void onFloorThread(FloorThread where, const std::string &folder, const std::function<void()> &job)
{
    if (where == FloorThread::Own) {
        job();
        return;
    }
    std::thread([&] {
        confineThreadToFolder(FolderHandle(QFile::decodeName(folder.c_str())));
        job();
    }).join();
}

// The floor's run and undo in one child: the folder stays open and the run's listing is kept for
// the undo, as a program keeps what it renamed. It renames in the window's order, its list's, since
// in a folder kept as a hash tree the order alone changes what the renames cost the kernel.
std::vector<Sample> measureFloor(
    const std::string &base, int count, const WindowOperation &job, FloorThread where)
{
    const auto dir = std::make_shared<int>(-1);
    const auto listed = std::make_shared<BareFolder::PackedNames>();
    const FloorJobs::NameMaker newName = job.newName;
    const auto runAndUndo = [newName](const std::string &folder) {
        const int warmUpDir = BareFolder::openFolder(folder);
        FloorJobs::undo(
            warmUpDir, FloorJobs::rename(warmUpDir, newName, FloorJobs::Order::List), newName);
        close(warmUpDir);
    };
    return measureInChild(base, setUp(count, runAndUndo),
        { [=](const std::string &folder) {
             *dir = BareFolder::openFolder(folder);
             onFloorThread(where, folder,
                 [=] { *listed = FloorJobs::rename(*dir, newName, FloorJobs::Order::List); });
         },
            [=](const std::string &) { fsync(*dir); },
            [=](const std::string &folder) {
                onFloorThread(where, folder, [=] { FloorJobs::undo(*dir, *listed, newName); });
            },
            [=](const std::string &) {
                fsync(*dir);
                close(*dir);
            } },
        restored(count));
}

// The engine's run and undo in one child, as the window calls them but with a view that shows
// nothing and on the child's one thread.
std::vector<Sample> measureEngine(const std::string &base, int count, const WindowOperation &job)
{
    const RunOperation operation = job.operation;
    const RunFields fields = job.fields;
    const auto engine = std::make_shared<EngineRun>();
    const auto runAndUndo = [operation, fields](const std::string &folder) {
        EngineRun warmUpEngine;
        warmUpEngine.run.cmdFrmmain_Click(operation, QFile::decodeName(folder.c_str()), fields);
        warmUpEngine.run.cmdUndo_Click();
    };
    return measureInChild(base, setUp(count, runAndUndo),
        { [=](const std::string &folder) {
             engine->run.cmdFrmmain_Click(operation, QFile::decodeName(folder.c_str()), fields);
         },
            [=](const std::string &) { engine->run.cmdUndo_Click(); } },
        restored(count));
}

struct WindowSamples {
    std::vector<Sample> steps = std::vector<Sample>(kSteps);
    int progressUpdates[kSteps] = {};
};

// One window measurement: the child started on a fresh folder, where it makes count files, its
// samples read back, and the folder checked afterwards. Samples not ok when the child failed.
WindowSamples measureWindow(
    const std::string &base, int count, size_t operationIndex, const QString &benchProgram)
{
    WindowSamples samples;
    const QString pattern = QFile::decodeName(base.c_str()) + u"/kestrin-bench-XXXXXX"_s;
    QTemporaryDir work(pattern);
    QTemporaryDir program(pattern);
    const std::string folder = QFile::encodeName(work.path()).toStdString();
    if (!work.isValid() || !program.isValid())
        return samples;

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    child.start(benchProgram,
        { u"--window-child"_s, work.path(), program.path(), QString::number(count),
            QString::number(operationIndex) });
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
    std::vector<double> ms, cpuMs, userMs, faults;
    long riseKiB = 0; // largest

    void add(const Sample &sample)
    {
        ms.push_back(sample.ms);
        cpuMs.push_back(sample.userMs + sample.systemMs);
        userMs.push_back(sample.userMs);
        faults.push_back(double(sample.faults));
        riseKiB = std::max(riseKiB, sample.riseKiB);
    }
};

} // namespace

bool runWindowBench(const std::vector<int> &sizes, int repeat, const std::string &base,
    const std::string &filter, const QString &benchProgram)
{
    std::printf(
        "\nThe real window off screen, a process of its own, from the click to its box "
        "(answered at once),\nagainst the floor (f) and the engine without the window "
        "(E), each in a child; the three take\nturns. Each operation's run, then its "
        "undo. The floor lists into one block of bytes, sorts\nit and renames in that order, "
        "the window's; its undo makes the undo's status call and renames\nback in the same "
        "order. cpu: "
        "median user + kernel time, and its ratios of the medians and of the least\n(min); "
        "user: median time in the program itself, where the three differ, for the "
        "kernel's\nshare varies from run to run by more; rise: the largest peak above the "
        "idle window or the\nchild's start, for the undo over the run and the undo; "
        "faults: median page faults;\nupdates: progress shown in the last window run. The "
        "window syncs the folder after the last rename\nof each, before its box; the "
        "floor's sync after its run and after its undo is timed on its own\n(sync rows). The "
        "window's work confines its thread to the folder; the floor's run and\nundo on a "
        "thread confined the same way take turns with the rest (confined rows).\n");
    std::printf("%-21s %7s %20s %17s %13s %17s %11s %17s %20s %7s\n", "case", "files",
        "cpu ms f/E/W", "cpu ratio E/f W/f", "min E/f W/f", "user ms f/E/W", "wall W/f",
        "rise B/file f/E/W", "faults f/E/W", "updates");
    const std::vector<WindowOperation> &operations = windowOperations();
    bool allOk = true;
    for (size_t index = 0; index < operations.size(); ++index) {
        const WindowOperation &job = operations[index];
        const std::string stepNames[kSteps]
            = { "Window " + std::string(job.name), "Window " + std::string(job.name) + " undo" };
        const std::string syncNames[kSteps]
            = { "sync " + std::string(job.name), "sync " + std::string(job.name) + " undo" };
        const std::string confinedNames[kSteps] = { "confined " + std::string(job.name),
            "confined " + std::string(job.name) + " undo" };
        if (stepNames[1].find(filter) == std::string::npos)
            continue;
        for (const int size : sizes) {
            enum { Floor, Engine, Window, ConfinedFloor, Kinds };
            Column columns[Kinds][kSteps];
            Column syncs[kSteps]; // the floor's sync after its run and after its undo
            int updates[kSteps] = {};
            const char *const kindNames[Kinds]
                = { "the floor's", "the engine's", "the window's", "the confined floor's" };
            const char *failed = nullptr; // the first kind whose job failed
            const auto add = [&](int kind, const std::vector<Sample> &samples) {
                for (int step = 0; step < kSteps; ++step) {
                    if (!samples[size_t(step)].ok && !failed)
                        failed = kindNames[kind];
                    columns[kind][step].add(samples[size_t(step)]);
                }
            };
            for (int run = 0; run < repeat; ++run) {
                for (int turn = 0; turn < Kinds; ++turn) {
                    switch ((run + turn) % Kinds) {
                    case Floor: {
                        const std::vector<Sample> samples
                            = measureFloor(base, size, job, FloorThread::Own);
                        add(Floor, { samples[FloorRun], samples[FloorUndo] });
                        syncs[0].add(samples[FloorRunSync]);
                        syncs[1].add(samples[FloorUndoSync]);
                        break;
                    }
                    case ConfinedFloor: {
                        const std::vector<Sample> samples
                            = measureFloor(base, size, job, FloorThread::Confined);
                        add(ConfinedFloor, { samples[FloorRun], samples[FloorUndo] });
                        break;
                    }
                    case Engine:
                        add(Engine, measureEngine(base, size, job));
                        break;
                    default: {
                        const WindowSamples samples
                            = measureWindow(base, size, index, benchProgram);
                        add(Window, samples.steps);
                        std::copy(std::begin(samples.progressUpdates),
                            std::end(samples.progressUpdates), updates);
                    }
                    }
                }
            }
            for (int step = 0; step < kSteps; ++step) {
                const char *stepName = stepNames[step].c_str();
                if (failed) {
                    std::printf("%-21s %7d   FAILED: %s job did not leave the expected files\n",
                        stepName, size, failed);
                    allOk = false;
                    continue;
                }
                const Column &f = columns[Floor][step];
                const Column &e = columns[Engine][step];
                const Column &w = columns[Window][step];
                const double perFile = size > 0 ? 1024.0 / size : 0;
                std::printf("%-21s %7d %6.0f/%6.0f/%-6.0f %8.2f %8.2f %6.2f %6.2f "
                            "%5.0f/%5.0f/%-5.0f %11.2f %5.0f/%5.0f/%-5.0f %6.0f/%6.0f/%-6.0f %7d\n",
                    stepName, size, median(f.cpuMs), median(e.cpuMs), median(w.cpuMs),
                    median(e.cpuMs) / median(f.cpuMs), median(w.cpuMs) / median(f.cpuMs),
                    least(e.cpuMs) / least(f.cpuMs), least(w.cpuMs) / least(f.cpuMs),
                    median(f.userMs), median(e.userMs), median(w.userMs),
                    median(w.ms) / median(f.ms), f.riseKiB * perFile, e.riseKiB * perFile,
                    w.riseKiB * perFile, median(f.faults), median(e.faults), median(w.faults),
                    updates[step]);
            }
            // The sync's cost beside what its work costs the floor, and how far that work's own
            // times spread between repeats (the largest over the least).
            for (int step = 0; !failed && step < kSteps; ++step) {
                const Column &work = columns[Floor][step];
                const Column &sync = syncs[step];
                const auto spread = [](const std::vector<double> &values) {
                    const auto [lowest, highest]
                        = std::minmax_element(values.begin(), values.end());
                    return *highest / *lowest;
                };
                std::printf("%-21s %7d   floor's sync: cpu %.1f ms, wall %.1f ms; with it the "
                            "floor's cpu x%.3f, wall x%.3f; the floor's own spread cpu x%.2f, "
                            "wall x%.2f\n",
                    syncNames[step].c_str(), size, median(sync.cpuMs), median(sync.ms),
                    (median(work.cpuMs) + median(sync.cpuMs)) / median(work.cpuMs),
                    (median(work.ms) + median(sync.ms)) / median(work.ms), spread(work.cpuMs),
                    spread(work.ms));
            }
            // The floor's renames on a thread confined to the folder, as the window's are,
            // against the same renames unconfined.
            for (int step = 0; !failed && step < kSteps; ++step) {
                const Column &f = columns[Floor][step];
                const Column &c = columns[ConfinedFloor][step];
                const Column &w = columns[Window][step];
                std::printf("%-21s %7d   the floor confined: cpu %.0f ms, x%.3f of the floor's "
                            "(least x%.3f), wall x%.3f; the window's cpu x%.3f of it (least "
                            "x%.3f)\n",
                    confinedNames[step].c_str(), size, median(c.cpuMs),
                    median(c.cpuMs) / median(f.cpuMs), least(c.cpuMs) / least(f.cpuMs),
                    median(c.ms) / median(f.ms), median(w.cpuMs) / median(c.cpuMs),
                    least(w.cpuMs) / least(c.cpuMs));
            }
            std::fflush(stdout);
        }
    }
    return allOk;
}
