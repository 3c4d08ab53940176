// Times the start of the program as users start it, a whole process from its launch until its
// window is mapped on the X display, against a bare Qt window and a window with one line of
// Japanese that loads Qt's Japanese catalogue as the program does, and optionally against another
// build of the program. The kinds take turns so that all see the same machine. Run by hand under
// an X server (Xvfb will do); never part of the test run.

#include "app/QtJapanese.h"
#include "bench/Median.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

extern char **environ;

namespace {

constexpr char kChildOption[] = "--child";

// The baselines, each a process of this program.
int runBaseline(int argc, char *argv[], bool withJapanese)
{
    QApplication app(argc, argv);
    if (withJapanese)
        installQtJapanese(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QWidget window;
    window.setWindowTitle(u"Kestrin"_s);
    window.setFixedSize(510, 423);
    if (withJapanese)
        (new QLabel(u"作業フォルダ"_s, &window))->move(20, 6);
    window.show();
    return app.exec();
}

// The value below which a share of the sorted values lies, the nearer measurement for a share
// between two.
double quantile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[size_t(std::lround(share * double(values.size() - 1)))];
}

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Watches the display's top-level windows: each start ends when one is mapped.
class MapWatch {
public:
    MapWatch()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(
            m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        m_ok = !xcb_request_check(m_connection, cookie);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }

    bool ok() const { return m_ok; }

    // Waits for the next window mapped on the display; false when the connection failed.
    bool waitForMap()
    {
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        return false;
    }

private:
    xcb_connection_t *m_connection;
    bool m_ok = false;
};

// One start: milliseconds from the launch to the first mapped window, and the processor time of
// all the process's threads until it was ended there.
struct Start {
    double ms = -1;
    double processorMs = 0;
};

double milliseconds(const timeval &time)
{
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

// Launches program with arguments and ends it once its first window is mapped; ms stays negative
// when it failed.
Start timeStart(MapWatch &watch, const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    const double start = nowMs();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    const bool mapped = watch.waitForMap();
    const double ms = nowMs() - start;
    kill(child, SIGKILL);
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) { }
    if (!mapped)
        return {};
    return { ms, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime) };
}

// The ratio of one kind's starts to another's within each turn: its median and quartiles.
void printTurnRatios(const char *what, const std::vector<double> &ms, const std::vector<double> &to)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ms.size(); ++i)
        ratios.push_back(ms[i] / to[i]);
    std::printf("%s, turn by turn: median %.3f, quartiles %.3f to %.3f\n", what, median(ratios),
        quantile(ratios, 0.25), quantile(ratios, 0.75));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], kChildOption) == 0)
        return runBaseline(argc, argv, std::strcmp(argv[2], "label") == 0);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Times the program's start against a bare Qt window, under an X server."_s);
    parser.addHelpOption();
    const QCommandLineOption repeatOption(u"repeat"_s, u"Starts of each kind."_s, u"n"_s, u"21"_s);
    const QCommandLineOption programOption(
        u"program"_s, u"The program to start."_s, u"file"_s, QStringLiteral(KESTRIN_PROGRAM));
    const QCommandLineOption compareOption(u"compare"_s,
        u"Another build of the program, started in each turn too and compared with it."_s,
        u"file"_s);
    parser.addOptions({ repeatOption, programOption, compareOption });
    parser.process(app);
    const int repeat = std::max(1, parser.value(repeatOption).toInt());

    MapWatch watch;
    if (!watch.ok()) {
        std::fputs("No X display to watch: run under an X server, xvfb-run -a for one.\n", stderr);
        return 1;
    }
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    struct Kind {
        const char *title;
        std::vector<std::string> command;
        std::vector<double> ms = {};
        std::vector<double> processorMs = {};
    };
    std::vector<Kind> kinds { { "bare Qt window", { self, kChildOption, "bare" } },
        { "window, one Japanese line", { self, kChildOption, "label" } },
        { "Kestrin", { parser.value(programOption).toStdString() } } };
    if (parser.isSet(compareOption))
        kinds.push_back({ "Kestrin compared", { parser.value(compareOption).toStdString() } });
    // One start of each first, untimed, so that all find the libraries and fonts in the cache.
    for (int i = -1; i < repeat; ++i) {
        for (Kind &kind : kinds) {
            const Start start = timeStart(watch, kind.command);
            if (start.ms < 0) {
                std::fprintf(stderr, "the %s did not map a window\n", kind.title);
                return 1;
            }
            if (i >= 0) {
                kind.ms.push_back(start.ms);
                kind.processorMs.push_back(start.processorMs);
            }
        }
    }

    std::printf("%d starts each, taking turns, from launch to the window mapped\n", repeat);
    std::printf(
        "%-30s %10s %10s %16s %14s\n", "", "median ms", "min ms", "quartiles ms", "processor ms");
    for (const Kind &kind : kinds) {
        std::printf("%-30s %10.1f %10.1f %7.1f to %5.1f %14.1f\n", kind.title, median(kind.ms),
            *std::min_element(kind.ms.begin(), kind.ms.end()), quantile(kind.ms, 0.25),
            quantile(kind.ms, 0.75), median(kind.processorMs));
    }
    const double kestrinMs = median(kinds[2].ms);
    std::printf("ratio to the bare window %.2f\n", kestrinMs / median(kinds[0].ms));
    std::printf("ratio to the window with one Japanese line %.2f (goal at most 1.05)\n",
        kestrinMs / median(kinds[1].ms));
    // The starts of one turn saw the same load from the rest of the machine, so the ratio
    // within each turn wanders less than the ratio of the medians when the load changes.
    printTurnRatios("the same", kinds[2].ms, kinds[1].ms);
    if (kinds.size() > 3) {
        printTurnRatios("compared / Kestrin", kinds[3].ms, kinds[2].ms);
        printTurnRatios("compared / one Japanese line", kinds[3].ms, kinds[1].ms);
    }
    return 0;
}
