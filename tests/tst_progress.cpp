// Long work shows how far it has come: the run, its take-back and the undo report files done of
// all, and the window shows it and keeps painting while what the user does meanwhile is dropped.
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"
#include "tests/support/WindowDriver.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFiles = 300;
// Each rename waits this long, so that the work lasts well beyond the half second of quiet.
constexpr unsigned long kSlowRenameMs = 3;

enum class Work { Run, TakeBack, Undo };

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
    void longWorkReportsProgress_data();
    void longWorkReportsProgress();
    void windowPaintsAndDropsInputDuringLongRun();
};

void TestProgress::longWorkReportsProgress_data()
{
    QTest::addColumn<Work>("work");
    QTest::newRow("run") << Work::Run;
    QTest::newRow("take-back") << Work::TakeBack;
    QTest::newRow("undo") << Work::Undo;
}

void TestProgress::longWorkReportsProgress()
{
    QFETCH(Work, work);

    RunHarness h;
    QVERIFY(h.folder.create(numberedNames(kFiles)));
    bool slow = work != Work::Undo;
    h.renamer.beforeCall = [&](int) {
        if (slow)
            QThread::msleep(kSlowRenameMs);
    };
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
        h.view.progress.clear();
        slow = true;
        h.run.cmdUndo_Click();
        QCOMPARE(h.view.events.last(), ExpectedOutputs::kUndoOff);
        QCOMPARE(checkReports(h.view.progress, kFiles), QString());
        break;
    }
    // Progress changes nothing else: the folder holds what the work left, as without it.
    QCOMPARE(h.folder.names().size(), kFiles);
}

// In the middle of a slow run the user clicks the exit button and types into a field: the window
// shows the progress bar and paints it, its event loop turns, and neither the click nor the key
// acts, then or later.
void TestProgress::windowPaintsAndDropsInputDuringLongRun()
{
    TestFolder folder;
    QVERIFY(folder.create(numberedNames(kFiles)));
    QTemporaryDir programFolder;
    FaultyRename renamer;
    Window w(programFolder.path(), &renamer);
    w.chooseWorkFolder(folder.path());

    auto *bar = w.find<QProgressBar>(u"prgWork"_s);
    QLineEdit *text = w.field(u"txtPosition(0)"_s);
    auto *exit = w.find<QPushButton>(u"cmdExit"_s);
    PaintCounter painted;
    bar->installEventFilter(&painted);
    QSignalSpy exitClicks(exit, &QPushButton::clicked);
    text->setText(u"_"_s);

    bool barShown = false;
    int paintsDuringRun = 0;
    qsizetype deliveredAtCall = 0;
    renamer.beforeCall = [&](int call) {
        QThread::msleep(kSlowRenameMs);
        if (call == kFiles / 2) {
            // Stands for what the window system sends meanwhile, such as a request to repaint:
            // it arrives while the run goes on only if the event loop turns.
            QMetaObject::invokeMethod(
                &w.window, [&] { deliveredAtCall = renamer.calls.size(); }, Qt::QueuedConnection);
            const QPointF centre = QRectF(exit->rect()).center();
            for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
                QCoreApplication::postEvent(exit,
                    new QMouseEvent(type, centre, exit->mapToGlobal(centre), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier));
            QCoreApplication::postEvent(
                text, new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, u"z"_s));
        }
        if (call == kFiles) {
            barShown = bar->isVisible();
            paintsDuringRun = painted.paints;
        }
    };

    w.click(u"cmdFrmmain(0)"_s);
    QTRY_COMPARE(w.closer.boxes, QStringList { ExpectedOutputs::kFinished });

    QVERIFY(barShown);
    QVERIFY(paintsDuringRun > 0);
    QVERIFY2(deliveredAtCall > kFiles / 2 && deliveredAtCall < kFiles,
        qPrintable(QString::number(deliveredAtCall)));
    QVERIFY(!bar->isVisible());
    QCOMPARE(exitClicks.size(), 0);
    QVERIFY(w.window.isVisible());
    QCOMPARE(text->text(), u"_"_s);
    QCOMPARE(w.closer.faults, QStringList());
    const QStringList names = folder.names();
    QVERIFY(std::all_of(
        names.begin(), names.end(), [](const QString &name) { return name.startsWith(u'_'); }));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
