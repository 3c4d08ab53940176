#include "bench/WindowChild.h"

#include "app/DesktopApplication.h"
#include "app/QtJapanese.h"
#include "app/frmMain.h"
#include "bench/BenchCase.h"
#include "bench/ChildMeasure.h"
#include "bench/WindowOperations.h"
#include "platform/FolderPicker.h"
#include "rename/RunMessages.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The bench never opens the folder dialog: the work folder is the fallback one.
class NoFolderPicker final : public FolderPicker {
public:
    QString pickFolder(const QString &) override { return {}; }
};

// Ends each step as its box shows: takes the sample there, then answers the box.
class BoxAnswerer final : public QObject {
public:
    explicit BoxAnswerer(Measurement &measurement)
        : m_measurement(measurement)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                Sample sample = m_measurement.step();
                sample.ok = box->windowTitle() == RunMessages::kFinishedTitle
                    && box->text() == RunMessages::kFinished;
                samples.push_back(sample);
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            }
        }
        return false;
    }

    std::vector<Sample> samples;

private:
    Measurement &m_measurement;
};

void setText(frmMain &window, const QString &field, const QString &text)
{
    window.findChild<QLineEdit *>(field)->setText(text);
}

// Fills the operation's fields in the window as a user types them. The add's place and the
// delete's side are the window's first choices, front for both.
void fillFields(frmMain &window, const RunFields &fields)
{
    setText(window, u"txtPosition(0)"_s, fields.addText);
    setText(window, u"txtPosition(1)"_s, fields.searchText);
    setText(window, u"txtPosition(3)"_s, fields.replaceText);
    window.findChild<QCheckBox *>(u"chkStr1"_s)->setChecked(fields.replaceExact);
    setText(window, u"txtRange(0)"_s, fields.rangeStart);
    setText(window, u"txtRange(1)"_s, fields.rangeEnd);
    setText(window, u"txtPosition(4)"_s, fields.rangeReplace);
    window.findChild<QCheckBox *>(u"chkStr2"_s)->setChecked(fields.rangeExact);
    setText(window, u"txtPosition(2)"_s, fields.deleteCount);
}

// Lets the event loop run for ms, so that the window has painted and settled.
void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int runWindowChild(int argc, char *argv[])
{
    if (argc < 6)
        return 2;
    const QString workFolder = QFile::decodeName(argv[2]);
    const QString programFolder = QFile::decodeName(argv[3]);
    const int fileCount = std::atoi(argv[4]);
    const size_t operationIndex = size_t(std::atoi(argv[5]));
    if (operationIndex >= windowOperations().size())
        return 2;
    const WindowOperation &operation = windowOperations()[operationIndex];
    const auto app = startDesktopApplication(argc, argv);
    installQtJapanese(*app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    ProgramPlaces places;
    places.executable = programFolder + u"/kestrin"_s;
    places.settingsFolder = programFolder;
    places.fallbackFolder = workFolder;
    frmMain window([](QWidget &) { return std::make_unique<NoFolderPicker>(); }, places);
    fillFields(window, operation.fields);
    int progressUpdates = 0;
    QObject::connect(window.findChild<QProgressBar *>(u"prgWork"_s), &QProgressBar::valueChanged,
        [&] { ++progressUpdates; });
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The files are made here, as the floor's and the engine's children make theirs right before
    // their jobs: a folder made by another process a moment earlier, with the window's start
    // between, meets the renames with colder caches, several percent of their time.
    if (!createSampleFiles(argv[2], fileCount))
        return 1;
    idleFor(300);

    Measurement measurement = Measurement::start();
    BoxAnswerer answerer(measurement);
    app->installEventFilter(&answerer);
    std::vector<int> updates;
    window.findChild<QPushButton *>(u"cmdFrmmain(%1)"_s.arg(int(operation.operation)))->click();
    updates.push_back(std::exchange(progressUpdates, 0));
    // The undo's own time starts at its click, not at the run's box.
    measurement.step();
    window.findChild<QPushButton *>(u"cmdUndo"_s)->click();
    updates.push_back(progressUpdates);
    app->removeEventFilter(&answerer);

    if (answerer.samples.size() != 2)
        return 1;
    for (size_t i = 0; i < answerer.samples.size(); ++i) {
        const Sample &s = answerer.samples[i];
        std::printf("step %d %.3f %.3f %.3f %ld %ld %ld %d\n", s.ok ? 1 : 0, s.ms, s.userMs,
            s.systemMs, s.peakKiB, s.riseKiB, s.faults, updates[i]);
    }
    return 0;
}
