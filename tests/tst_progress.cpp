// Long work shows how far it has come: the run, its take-back and the undo report files done of
// all after half a second and then every tenth of a second, and the window shows it and keeps
// painting while everything the user does meanwhile is dropped.
#include "rename/WorkProgress.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RunHarness.h"
#include "tests/support/WindowDriver.h"

#include <QLocale>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFiles = 300;
// What the clock moves at every rename of the runs below: their work lasts well beyond the half
// second of quiet.
constexpr qint64 kMsPerRename = 10;

enum class Work { Run, TakeBack, Undo, UndoWithRetries };

QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"file%1.txt"_s.arg(i, 3, 10, QChar(u'0')));
    return names;
}

// The reports of the work of total files: at least one, each below total, rising.
QString checkReports(const QList<std::pair<int, int>> &reports, int total)
{
    int last = -1;
    int seen = 0;
    for (const auto &[done, of] : reports) {
        if (of != total)
            continue;
        if (done <= last || done >= total)
            return u"report %1 of %2 after %3"_s.arg(done).arg(of).arg(last);
        last = done;
        ++seen;
    }
    return seen > 0 ? QString() : u"no report of %1 files"_s.arg(total);
}

// Counts the paint events of the widget it watches.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Q_DECLARE_METATYPE(Work)

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void reportTimes_data();
    void reportTimes();
    void longWorkReportsProgress_data();
    void longWorkReportsProgress();
    void runStoppedByAnEmptyNameCountsAllFilesThenItsTakeBack();
    void windowPaintsAndDropsInputDuringLongRun();
    void progressTextGroupsDigits_data();
    void progressTextGroupsDigits();
};

// The clock is read at every 64th file; each row gives its time at the start and at each of those
// reads, and the reads that report.
void TestProgress::reportTimes_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<int>>("reported"); // indices into times

    QTest::newRow("quiet for the first half second")
        << qint64(0) << QList<qint64> { 0, 100, 499 } << QList<int> {};
    QTest::newRow("the first report at 500 ms")
        << qint64(0) << QList<qint64> { 0, 499, 500 } << QList<int> { 2 };
    QTest::newRow("the half second counts from the start")
        << qint64(10'000) << QList<qint64> { 10'000, 10'499, 10'500 } << QList<int> { 2 };
    QTest::newRow("then every 100 ms")
        << qint64(0) << QList<qint64> { 500, 599, 600, 699, 700 } << QList<int> { 0, 2, 4 };
    QTest::newRow("a late read reports once, and the next 100 ms count from it")
        << qint64(0) << QList<qint64> { 950, 1000, 1049, 1050 } << QList<int> { 0, 3 };
}

void TestProgress::reportTimes()
{
    QFETCH(qint64, start);
    QFETCH(QList<qint64>, times);
    QFETCH(QList<int>, reported);

    const int total = int(times.size()) * WorkProgress::kFilesPerClockCheck;
    RecordingView view;
    ManualClock clock;
    clock.now = start;
    WorkProgress progress(view, total, clock);
    QList<std::pair<int, int>> expected;
    for (int read = 0; read < times.size(); ++read) {
        clock.now = times[read];
        const int done = read * WorkProgress::kFilesPerClockCheck;
        // The files between two reads do not look at the clock, however late it is.
        for (int file = done; file < done + WorkProgress::kFilesPerClockCheck; ++file)
            progress.advance(file);
        if (reported.contains(read))
            expected.append({ done, total });
    }
    QCOMPARE(view.progress, expected);
}

void TestProgress::longWorkReportsProgress_data()
{
    QTest::addColumn<Work>("work");
    QTest::newRow("run") << Work::Run;
    QTest::newRow("take-back") << Work::TakeBack;
    QTest::newRow("undo") << Work::Undo;
    // Each entry counts once, however often its rename is tried: never more done than all.
    QTest::newRow("undo whose first 30 renames fail once") << Work::UndoWithRetries;
}

void TestProgress::longWorkReportsProgress()
{
    QFETCH(Work, work);

    RunHarness h;
    QVERIFY(h.folder.create(numberedNames(kFiles)));
    h.renamer.beforeCall = [&](int) { h.clock.now += kMsPerRename; };
    if (work == Work::TakeBack)
        h.renamer.failAt = { kFiles };
    h.click(RunOperation::AddName, addFields(u"_"_s));

    switch (work) {
    case Work::Run:
        QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
        QCOMPARE(checkReports(h.view.progress, kFiles), QString());
        break;
    case Work::TakeBack:
        QCOMPARE(h.view.events.size(), 1);
        QVERIFY(h.view.events.first().startsWith(ExpectedOutputs::kTrapped));
        QCOMPARE(checkReports(h.view.progress, kFiles - 1), QString());
        QCOMPARE(h.view.progress.last().second, kFiles - 1); // the run's reports come first
        break;
    case Work::Undo:
    case Work::UndoWithRetries:
        h.view.progress.clear();
        h.view.events.clear();
        if (work == Work::UndoWithRetries) {
            for (int call = kFiles + 1; call <= kFiles + 30; ++call)
                h.renamer.failAt.insert(call);
        }
        h.run.cmdUndo_Click();
        QCOMPARE(
            h.view.events, (QStringList { ExpectedOutputs::kFinished, ExpectedOutputs::kUndoOff }));
        QCOMPARE(checkReports(h.view.progress, kFiles), QString());
        break;
    }
    // Progress changes nothing else: the folder holds what the work left, as without it.
    QCOMPARE(h.folder.names().size(), kFiles);
}

// A replace that empties the name of the middle file renames the files before it, counted of all
// the files listed, and then takes back only those, counted of their number.
void TestProgress::runStoppedByAnEmptyNameCountsAllFilesThenItsTakeBack()
{
    constexpr int kEmptyAt = kFiles / 2;
    QStringList names;
    for (int i = 0; i < kEmptyAt; ++i)
        names.append(u"w%1x.txt"_s.arg(i, 3, 10, QChar(u'0')));
    names.append(u"x"_s);
    for (int i = kEmptyAt + 1; i < kFiles; ++i)
        names.append(u"y%1x.txt"_s.arg(i, 3, 10, QChar(u'0')));
    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.renamer.beforeCall = [&](int) { h.clock.now += kMsPerRename; };
    RunFields fields;
    fields.searchText = u"x"_s;

    h.click(RunOperation::ConvName, fields);

    QCOMPARE(h.view.events, QStringList { ExpectedOutputs::kEmptyName });
    QCOMPARE(h.renamer.calls.size(), 2 * kEmptyAt);
    QCOMPARE(h.folder.names(), names);
    // The run's reports come first, then the take-back's.
    const auto takeBackStart = std::find_if(h.view.progress.cbegin(), h.view.progress.cend(),
        [](const std::pair<int, int> &report) { return report.second != kFiles; });
    const QList<std::pair<int, int>> runReports(h.view.progress.cbegin(), takeBackStart);
    const QList<std::pair<int, int>> takeBackReports(takeBackStart, h.view.progress.cend());
    QCOMPARE(checkReports(runReports, kFiles), QString());
    QVERIFY(runReports.last().first < kEmptyAt);
    QCOMPARE(checkReports(takeBackReports, kEmptyAt), QString());
    QVERIFY(std::all_of(takeBackReports.cbegin(), takeBackReports.cend(),
        [](const std::pair<int, int> &report) { return report.second == kEmptyAt; }));
}

// In the middle of a long run the user clicks the exit button, types into a field, presses every
// access key (each would start work, the undo or the folder dialog) and a click reaches a run
// button through the event queue: the window shows the progress bar and paints it, and none of
// it acts, then or later. The run renames every file once, and only its own box shows.
void TestProgress::windowPaintsAndDropsInputDuringLongRun()
{
    TestFolder folder;
    QVERIFY(folder.create(numberedNames(kFiles)));
    QTemporaryDir programFolder;
    FaultyRename renamer;
    ManualClock clock;
    Window w(programFolder.path(), &renamer, &clock);
    w.chooseWorkFolder(folder.path());
    const qsizetype pickerCalls = w.picker->starts.size();

    auto *bar = w.find<QProgressBar>(u"prgWork"_s);
    QLineEdit *text = w.field(u"txtPosition(0)"_s);
    auto *exit = w.find<QPushButton>(u"cmdExit"_s);
    PaintCounter painted;
    bar->installEventFilter(&painted);
    QSignalSpy exitClicks(exit, &QPushButton::clicked);
    text->setText(u"_"_s);

    bool barShown = false;
    int paintsDuringRun = 0;
    // The renames run on the work's own thread; the input comes on the window's, in the middle.
    renamer.beforeCall = [&](int call) {
        clock.now += kMsPerRename;
        if (call != kFiles / 2)
            return;
        QMetaObject::invokeMethod(
            &w.window,
            [&] {
                barShown = bar->isVisible();
                paintsDuringRun = painted.paints;
                QTest::mouseClick(exit, Qt::LeftButton);
                QTest::keyClick(text, Qt::Key_Z);
                for (const Qt::Key key :
                    { Qt::Key_A, Qt::Key_C, Qt::Key_E, Qt::Key_D, Qt::Key_R, Qt::Key_S })
                    QTest::keyClick(&w.window, key, Qt::AltModifier);
                QMetaObject::invokeMethod(
                    w.find<QPushButton>(u"cmdFrmmain(3)"_s), "click", Qt::QueuedConnection);
                QCoreApplication::postEvent(
                    text, new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, u"y"_s));
            },
            Qt::BlockingQueuedConnection);
    };

    w.click(u"cmdFrmmain(0)"_s);
    QTRY_COMPARE(w.closer.boxes, QStringList { ExpectedOutputs::kFinished });

    QVERIFY(barShown);
    QVERIFY(paintsDuringRun > 0);
    QVERIFY(!bar->isVisible());
    QCOMPARE(renamer.calls.size(), kFiles);
    QCOMPARE(exitClicks.size(), 0);
    QVERIFY(w.window.isVisible());
    QCOMPARE(text->text(), u"_"_s);
    QCOMPARE(w.picker->starts.size(), pickerCalls);
    QVERIFY(w.undoEnabled());
    QCOMPARE(w.closer.faults, QStringList());
    QStringList expected;
    for (const QString &name : numberedNames(kFiles))
        expected.append(u'_' + name);
    QCOMPARE(folder.names(), expected);
}

// The bar counts the files with their digits grouped as the locale groups them.
void TestProgress::progressTextGroupsDigits_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("total");

    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << u"1,200"_s;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << u"1.200"_s;
    QTest::newRow("C, which groups none") << QLocale::c() << u"1200"_s;
}

void TestProgress::progressTextGroupsDigits()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, total);

    constexpr int kManyFiles = 1200;
    const QLocale saved;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });
    TestFolder folder;
    QVERIFY(folder.create(numberedNames(kManyFiles)));
    QTemporaryDir programFolder;
    FaultyRename renamer;
    Window w(programFolder.path(), &renamer);
    w.chooseWorkFolder(folder.path());
    auto *bar = w.find<QProgressBar>(u"prgWork"_s);
    QString shown;
    renamer.beforeCall = [&](int call) {
        QThread::msleep(1);
        if (call == kManyFiles)
            shown = bar->text();
    };

    w.field(u"txtPosition(0)"_s)->setText(u"_"_s);
    w.click(u"cmdFrmmain(0)"_s);
    QTRY_COMPARE(w.closer.boxes, QStringList { ExpectedOutputs::kFinished });
    QCOMPARE(shown, u"%1 / %2 件"_s.arg(locale.toString(bar->value()), total));
    QVERIFY2(bar->value() >= 1000, qPrintable(shown));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
