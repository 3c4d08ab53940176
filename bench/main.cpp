// Times each benchmark case against its bare baseline over folders of several sizes and prints
// one table row per case and size. Run by hand; never part of the test run.

#include "bench/BenchCase.h"
#include "bench/ChildMeasure.h"
#include "bench/EngineOnce.h"
#include "bench/Median.h"
#include "bench/OtherTools.h"
#include "bench/WindowBench.h"
#include "bench/WindowChild.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Summary {
    double medianMs = 0;
    double minMs = 0;
    double maxMs = 0;
    double userMs = 0; // median
    double systemMs = 0; // median
    long peakKiB = 0; // largest
    long riseKiB = 0; // largest
};

Summary summarise(const std::vector<Sample> &samples)
{
    std::vector<double> ms, userMs, systemMs;
    Summary summary;
    for (const Sample &sample : samples) {
        ms.push_back(sample.ms);
        userMs.push_back(sample.userMs);
        systemMs.push_back(sample.systemMs);
        summary.peakKiB = std::max(summary.peakKiB, sample.peakKiB);
        summary.riseKiB = std::max(summary.riseKiB, sample.riseKiB);
    }
    summary.medianMs = median(ms);
    summary.minMs = *std::min_element(ms.begin(), ms.end());
    summary.maxMs = *std::max_element(ms.begin(), ms.end());
    summary.userMs = median(userMs);
    summary.systemMs = median(systemMs);
    return summary;
}

std::vector<int> parseSizes(const QString &text)
{
    std::vector<int> sizes;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (ok && size >= 0)
            sizes.push_back(size);
    }
    return sizes;
}

} // namespace

int main(int argc, char *argv[])
{
    // The window bench starts this program again for each window it times.
    if (argc > 1 && std::strcmp(argv[1], "--window-child") == 0)
        return runWindowChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--engine-once") == 0)
        return runEngineOnce(argc, argv);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times Kestrin's runs against bare system calls."_s);
    parser.addHelpOption();
    const QCommandLineOption sizesOption(
        u"sizes"_s, u"Folder sizes, comma-separated."_s, u"list"_s, u"1000,10000,32767"_s);
    const QCommandLineOption repeatOption(
        u"repeat"_s, u"Measurements of each job."_s, u"n"_s, u"7"_s);
    const QCommandLineOption caseOption(
        u"case"_s, u"Only cases whose name contains this."_s, u"text"_s);
    const QCommandLineOption dirOption(
        u"dir"_s, u"Where the temporary folders are made."_s, u"folder"_s, QDir::tempPath());
    parser.addOptions({ sizesOption, repeatOption, caseOption, dirOption });
    parser.process(app);

    const std::vector<int> sizes = parseSizes(parser.value(sizesOption));
    const int repeat = std::max(1, parser.value(repeatOption).toInt());
    const std::string filter = parser.value(caseOption).toStdString();
    const std::string base = QFile::encodeName(parser.value(dirOption)).toStdString();

    std::printf(
        "Each job %d times in a fresh child process on a fresh folder under %s, baseline and\n"
        "Kestrin alternating; wall time of the job only (making the files is not timed).\n"
        "ms: median wall time; ratio: Kestrin / baseline of the medians (and of the fastest\n"
        "runs); user, kernel: median processor time in the program and in the kernel;\n"
        "peak: largest peak resident size of the child; rise: how far the job's peak rose\n"
        "above the child's resident size at its start;\n"
        "spread: (slowest - fastest) / median of the baseline's and of Kestrin's times.\n"
        "perl rename and mmv stand in Kestrin's column as processes of their own: their own\n"
        "processor time and memory are not in the columns of the child that started them.\n\n",
        repeat, base.c_str());
    std::printf("%-14s %6s %11s %10s %6s %6s %15s %15s %13s %15s\n", "case", "files", "baseline ms",
        "Kestrin ms", "ratio", "min", "user ms base/K", "kernel ms b/K", "peak MiB b/K",
        "rise KiB b/K");

    std::vector<BenchCase> cases = benchCases();
    for (const BenchCase &bench : cases) {
        if (bench.name == "AddName front") {
            for (BenchCase &tool : otherToolCases(bench))
                cases.push_back(std::move(tool));
            break;
        }
    }
    bool allOk = true;
    for (const BenchCase &bench : cases) {
        if (bench.name.find(filter) == std::string::npos)
            continue;
        for (const int size : sizes) {
            const auto setup = [&](const std::string &folder) { return bench.setup(folder, size); };
            const auto check = [&](const std::string &folder) { return bench.check(folder, size); };
            const auto baselineCheck = [&](const std::string &folder) {
                return (bench.baselineCheck ? bench.baselineCheck : bench.check)(folder, size);
            };
            std::vector<Sample> baseline, kestrin;
            bool ok = true;
            for (int run = 0; run < repeat; ++run) {
                for (int turn = 0; turn < 2; ++turn) {
                    const bool baselineTurn = (run + turn) % 2 == 0;
                    const Sample sample = baselineTurn
                        ? measureInChild(base, setup, bench.baseline, baselineCheck)
                        : measureInChild(base, setup, bench.kestrin, check);
                    ok = ok && sample.ok;
                    (baselineTurn ? baseline : kestrin).push_back(sample);
                }
            }
            if (!ok) {
                std::printf("%-14s %6d   FAILED: a job did not leave the expected files\n",
                    bench.name.c_str(), size);
                allOk = false;
                continue;
            }
            const Summary b = summarise(baseline);
            const Summary k = summarise(kestrin);
            std::printf("%-14s %6d %11.1f %10.1f %6.2f %6.2f %7.1f/%-7.1f %7.1f/%-7.1f "
                        "%6.1f/%-6.1f %7ld/%-7ld spread %.0f%%/%.0f%%\n",
                bench.name.c_str(), size, b.medianMs, k.medianMs, k.medianMs / b.medianMs,
                k.minMs / b.minMs, b.userMs, k.userMs, b.systemMs, k.systemMs, b.peakKiB / 1024.0,
                k.peakKiB / 1024.0, b.riseKiB, k.riseKiB, 100 * (b.maxMs - b.minMs) / b.medianMs,
                100 * (k.maxMs - k.minMs) / k.medianMs);
            std::fflush(stdout);
        }
    }
    allOk = runWindowBench(sizes, repeat, base, filter, QCoreApplication::applicationFilePath())
        && allOk;
    return allOk ? 0 : 1;
}
