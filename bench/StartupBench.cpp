// Times the start of Kestrin's window against a bare Qt window: each start is a fresh process,
// timed from its launch until its window has painted for the first time. The two kinds take
// turns so that both see the same machine. Run by hand; never part of the test run.

#include "app/frmMain.h"
#include "bench/Median.h"
#include "platform/DialogFolderPicker.h"
#include "settings/ProgramPlaces.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kChildOption = u"--child"_s;

// Ends the process as soon as the watched window has finished its first paint, so that the
// parent's clock stops at the first shown window and not after the teardown.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

int runChild(int argc, char *argv[], const QString &kind)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (kind == u"kestrin") {
        window = std::make_unique<frmMain>(
            [](QWidget &owner) { return std::make_unique<DialogFolderPicker>(&owner); },
            currentProgramPlaces());
    } else {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(u"Kestrin"_s);
        window->setFixedSize(510, 423);
        // The second baseline draws one line of Japanese, which loads the fonts every window
        // with text pays for.
        if (kind == u"label")
            (new QLabel(u"作業フォルダ"_s, window.get()))->move(20, 6);
    }
    FirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    return app.exec();
}

// Milliseconds from launching a child of kind to its first shown window, or a negative value
// when the child did not show one.
double timeStart(const QString &kind, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), { kChildOption, kind });
    if (!child.waitForFinished(30000) || child.exitCode() != 0
        || !child.readAllStandardOutput().startsWith("shown"))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kChildOption)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Times the start of Kestrin's window against a bare Qt window."_s);
    parser.addHelpOption();
    const QCommandLineOption repeatOption(u"repeat"_s, u"Starts of each kind."_s, u"n"_s, u"21"_s);
    parser.addOption(repeatOption);
    parser.process(app);
    const int repeat = std::max(1, parser.value(repeatOption).toInt());

    // Without a display the windows are drawn off screen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(u"DISPLAY"_s) && !environment.contains(u"WAYLAND_DISPLAY"_s)
        && !environment.contains(u"QT_QPA_PLATFORM"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    struct Kind {
        QString name;
        const char *title;
        std::vector<double> ms;
    };
    std::vector<Kind> kinds { { u"bare"_s, "bare Qt window", {} },
        { u"label"_s, "bare window, one Japanese line", {} },
        { u"kestrin"_s, "Kestrin window", {} } };
    // One start of each first, untimed, so that all find the libraries and fonts in the cache.
    for (const Kind &kind : kinds)
        timeStart(kind.name, environment);
    for (int i = 0; i < repeat; ++i) {
        for (Kind &kind : kinds) {
            const double ms = timeStart(kind.name, environment);
            if (ms < 0) {
                std::fprintf(stderr, "the %s did not show\n", kind.title);
                return 1;
            }
            kind.ms.push_back(ms);
        }
    }

    std::printf("platform %s, %d starts each, taking turns\n",
        qPrintable(environment.value(u"QT_QPA_PLATFORM"_s, u"(default)"_s)), repeat);
    std::printf("%-34s %10s %10s\n", "start to first shown window", "median ms", "min ms");
    for (const Kind &kind : kinds)
        std::printf("%-34s %10.1f %10.1f\n", kind.title, median(kind.ms),
            *std::min_element(kind.ms.begin(), kind.ms.end()));
    const double kestrinMs = median(kinds[2].ms);
    std::printf(
        "ratio to the bare window %.2f (goal at most 1.30)\n", kestrinMs / median(kinds[0].ms));
    std::printf(
        "ratio to the window with one Japanese line %.2f\n", kestrinMs / median(kinds[1].ms));
    return 0;
}
