// Long work is one step: nothing enters work while other work is in progress, no input acts
// during it or after it, and a request to end the program waits for the work's end.
#include "app/work/InputBlocker.h"
#include "app/work/LongWork.h"
#include "app/work/WorkThreadView.h"
#include "tests/support/ChildRow.h"
#include "tests/support/ExhaustedMemory.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RecordingView.h"
#include "tests/support/StandardErrorCapture.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QGesture>
#include <QGestureEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <functional>
#include <new>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using EventMaker = std::function<QEvent *()>;

// A widget whose handler of its own events runs short of memory.
class ShortOfMemory final : public QWidget {
protected:
    void customEvent(QEvent *) override { throw std::bad_alloc(); }
};

// Records the type of every event of the kinds a user gives that reaches it.
class InputTarget final : public QWidget {
public:
    InputTarget()
    {
        setAttribute(Qt::WA_AcceptTouchEvents);
        setAcceptDrops(true);
        grabGesture(Qt::PanGesture);
    }

    QList<QEvent::Type> received;

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::TouchBegin:
        case QEvent::Gesture:
        case QEvent::GestureOverride:
            received.append(event->type());
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

// A box that calls onShown once it shows.
class ShownBox final : public QDialog {
public:
    std::function<void()> onShown;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, onShown);
    }
};

// Once armed, runs atCall on the window's thread when the next call carried there reaches the
// object it watches, before that object takes the call.
class EndAtNextCall final : public QObject {
public:
    explicit EndAtNextCall(std::function<void()> atCall)
        : m_atCall(std::move(atCall))
    {
    }

    std::atomic<bool> armed = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall && armed.exchange(false))
            m_atCall();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_atCall;
};

// A work that counts how often LongWork ended the program.
struct Harness {
    int ends = 0;
    LongWork work { [this] { ++ends; } };
};

} // namespace

Q_DECLARE_METATYPE(EventMaker)

class TestLongWork : public QObject {
    Q_OBJECT

private slots:
    void inputIsDroppedThenAndAfterwards_data();
    void inputIsDroppedThenAndAfterwards();
    void nothingEntersWorkInProgress();
    void nothingEntersWorkAsItWindsUp();
    void endWaitsForWork();
    void endClosesTheOpenBoxAndShowsNoOther();
    void endOutsideWorkIsAtOnce();
    void endInTheDialogClosesItAndItsBoxes();
    void unattendedWorkGoesOnWithoutTheWindow();
    void aWindowCallTheWorkStoppedWaitingForIsNotMade();
    void windowShortOfMemoryEndsTheProgramAfterTheWork_data();
    void windowShortOfMemoryEndsTheProgramAfterTheWork();
};

void TestLongWork::inputIsDroppedThenAndAfterwards_data()
{
    QTest::addColumn<EventMaker>("make");
    static QMimeData mime;
    const QPointF at(5, 5);
    QTest::newRow("key") << EventMaker(
        [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s); });
    QTest::newRow("shortcut override") << EventMaker(
        [] { return new QKeyEvent(QEvent::ShortcutOverride, Qt::Key_D, Qt::AltModifier); });
    QTest::newRow("access key") << EventMaker(
        [] { return new QShortcutEvent(QKeySequence(u"Alt+D"_s), 1); });
    QTest::newRow("mouse") << EventMaker([at] {
        return new QMouseEvent(
            QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    });
    QTest::newRow("wheel") << EventMaker([at] {
        return new QWheelEvent(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
    });
    QTest::newRow("touch") << EventMaker([] { return new QTouchEvent(QEvent::TouchBegin); });
    QTest::newRow("context menu key") << EventMaker([] {
        return new QContextMenuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    });
    QTest::newRow("input method") << EventMaker([] {
        auto *event = new QInputMethodEvent;
        event->setCommitString(u"あ"_s);
        return event;
    });
    static QPanGesture pan;
    QTest::newRow("gesture") << EventMaker(
        [] { return new QGestureEvent(QList<QGesture *> { &pan }); });
    QTest::newRow("drag") << EventMaker([at] {
        return new QDragEnterEvent(
            at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    });
}

// Input queued while the blocker stands is dropped: when it ends, and when a box pauses it.
// Input given during the pause reaches its target.
void TestLongWork::inputIsDroppedThenAndAfterwards()
{
    QFETCH(EventMaker, make);

    // What one such event gives a target without the blocker.
    InputTarget reference;
    QCoreApplication::postEvent(&reference, make());
    QCoreApplication::processEvents();
    QVERIFY(!reference.received.isEmpty());

    InputTarget target;
    std::optional<InputBlocker> blocker(std::in_place);
    QCoreApplication::postEvent(&target, make());
    blocker->setPaused(true);
    QCoreApplication::postEvent(&target, make());
    QCoreApplication::processEvents();
    QCOMPARE(target.received, reference.received);

    blocker->setPaused(false);
    QCoreApplication::postEvent(&target, make());
    blocker.reset();
    QCoreApplication::processEvents();
    QCOMPARE(target.received, reference.received);
}

// Called while work is in progress (as a click that reached the window would call them), the
// entry points do nothing; the dialog, too, keeps work out.
void TestLongWork::nothingEntersWorkInProgress()
{
    Harness h;
    int inner = 0;
    bool workEntered = true;
    bool dialogEntered = true;
    QVERIFY(h.work.runWork([&] {
        h.work.onWindowThread([&] {
            workEntered = h.work.runWork([&] { ++inner; });
            dialogEntered = h.work.runDialog([&] { ++inner; });
        });
    }));
    QVERIFY(!workEntered);
    QVERIFY(!dialogEntered);

    bool workInDialog = true;
    QVERIFY(h.work.runDialog([&] { workInDialog = h.work.runWork([&] { ++inner; }); }));
    QVERIFY(!workInDialog);
    QCOMPARE(inner, 0);
    QVERIFY(!h.work.isBusy());
}

// A call queued during work that keeps queueing itself runs at every turn of the event loop, the
// work's wind-up included (the input given meanwhile is dropped then): until runWork has returned,
// none of its turns starts work.
void TestLongWork::nothingEntersWorkAsItWindsUp()
{
    Harness h;
    bool returned = false;
    int turns = 0;
    int entered = 0;
    std::function<void()> turn = [&] {
        if (returned)
            return;
        ++turns;
        if (h.work.runWork([] {}))
            ++entered;
        QMetaObject::invokeMethod(qApp, turn, Qt::QueuedConnection);
    };
    QVERIFY(h.work.runWork([&] { h.work.postToWindow([&] { turn(); }); }));
    returned = true;
    QCoreApplication::processEvents();
    QVERIFY(turns > 0);
    QCOMPARE(entered, 0);
    QVERIFY(!h.work.isBusy());
}

void TestLongWork::endWaitsForWork()
{
    Harness h;
    int endsDuringWork = -1;
    h.work.runWork([&] {
        h.work.onWindowThread([&] { h.work.requestEnd(); });
        h.work.onWindowThread([&] { endsDuringWork = h.ends; });
    });
    QCOMPARE(endsDuringWork, 0);
    QCOMPARE(h.ends, 1);
}

// Once the program is asked to end, a box does not wait for the user: the open one closes, and
// no other is shown.
void TestLongWork::endClosesTheOpenBoxAndShowsNoOther()
{
    Harness h;
    ShownBox open;
    open.onShown = [&] { h.work.requestEnd(); };
    QDialog later;
    bool openShown = false;
    bool laterShown = true;
    h.work.runWork([&] {
        h.work.onWindowThread([&] { openShown = h.work.showModal(open); });
        h.work.onWindowThread([&] { laterShown = h.work.showModal(later); });
    });
    QVERIFY(openShown);
    QCOMPARE(open.result(), int(QDialog::Rejected));
    QVERIFY(!laterShown);
    QCOMPARE(h.ends, 1);
}

void TestLongWork::endOutsideWorkIsAtOnce()
{
    Harness h;
    h.work.requestEnd();
    QCOMPARE(h.ends, 1);
}

// The window does not close under the folder dialog, so an end asked for there closes the dialog
// and the box over it, shows no other box, and ends the program once the dialog's step returns.
void TestLongWork::endInTheDialogClosesItAndItsBoxes()
{
    Harness h;
    ShownBox dialog;
    ShownBox box;
    QDialog later;
    bool boxShown = false;
    bool laterShown = true;
    int endsInDialog = -1;
    dialog.onShown = [&] { boxShown = h.work.showModal(box); };
    box.onShown = [&] { h.work.requestEnd(); };
    QVERIFY(h.work.runDialog([&] {
        dialog.exec();
        laterShown = h.work.showModal(later);
        endsInDialog = h.ends;
    }));
    QVERIFY(boxShown);
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!laterShown);
    QCOMPARE(endsInDialog, 0);
    QCOMPARE(h.ends, 1);
    QVERIFY(!h.work.isBusy());
}

// When the process ends under the window (its display gone), the window's thread waits for the
// work, which goes on without showing anything: nothing reaches the view, the calls it had
// queued for the window never run, and its box is written to standard error.
void TestLongWork::unattendedWorkGoesOnWithoutTheWindow()
{
    Harness h;
    RecordingView window;
    WorkThreadView view(window, h.work);
    std::atomic<bool> finishing = false;
    bool shownAfter = true;
    bool workEnded = false;
    StandardErrorCapture standardError;
    h.work.runWork([&] {
        h.work.postToWindow([&] {
            finishing = true;
            h.work.finishUnattended();
        });
        while (!finishing)
            std::this_thread::yield();
        shownAfter = h.work.onWindowThread([&] { window.setStatus(u"late"_s); });
        view.showMessage(u"終了しました。"_s, u"終了"_s, {});
        view.showProgress(1, 2);
        workEnded = true;
    });
    QCoreApplication::processEvents();
    QVERIFY(workEnded);
    QVERIFY(!shownAfter);
    QCOMPARE(window.events, QStringList());
    QCOMPARE(window.progress, (QList<std::pair<int, int>> {}));
    // In the system's 8-bit encoding, the line ended as the system ends lines.
    QCOMPARE(
        QString::fromLocal8Bit(standardError.text()).trimmed(), u"Kestrin: 終了: 終了しました。"_s);
}

// The process ends without the window just as a window call the work asked for reaches the
// window's thread: the work stops waiting for it, and the call is not made.
void TestLongWork::aWindowCallTheWorkStoppedWaitingForIsNotMade()
{
    Harness h;
    EndAtNextCall endAtCall([&] { h.work.finishUnattended(); });
    h.work.installEventFilter(&endAtCall);
    bool made = false;
    bool reported = true;
    h.work.runWork([&] {
        endAtCall.armed = true;
        reported = h.work.onWindowThread([&] { made = true; });
    });
    QCoreApplication::processEvents();
    QVERIFY(!endAtCall.armed);
    QVERIFY(!reported);
    QVERIFY(!made);
}

enum class Shortage { MakingABox, ShowingProgress, InTheWorksEventLoop, InABoxsEventLoop };
Q_DECLARE_METATYPE(Shortage)

void TestLongWork::windowShortOfMemoryEndsTheProgramAfterTheWork_data()
{
    QTest::addColumn<Shortage>("shortage");
    QTest::addColumn<QString>("boxText"); // what the box would have said, on standard error
    QTest::newRow("making a box") << Shortage::MakingABox << u"Kestrin: 終了: 終了しました。\n"_s;
    QTest::newRow("showing progress") << Shortage::ShowingProgress << QString();
    // Unwound out of the loop itself, as a shortage in the toolkit's own dispatch would be.
    QTest::newRow("in the work's event loop") << Shortage::InTheWorksEventLoop << QString();
    QTest::newRow("in a box's event loop")
        << Shortage::InABoxsEventLoop << u"Kestrin: 終了: 終了しました。\n"_s;
}

// The window's thread runs short of memory inside the toolkit during work: the window is not used
// again, the work comes to its end without it (its box on standard error), and only then does the
// program say why it ends, with status 1. Each case runs in a process of its own, which it ends.
void TestLongWork::windowShortOfMemoryEndsTheProgramAfterTheWork()
{
    QFETCH(Shortage, shortage);
    QFETCH(QString, boxText);

    if (!ChildRow::inChild()) {
        const ChildRow::Ending ending
            = ChildRow::run("windowShortOfMemoryEndsTheProgramAfterTheWork");
        QVERIFY2(ending.status == 1,
            qPrintable(u"status %1: "_s.arg(ending.status) + ending.standardError));
        // Qt's own warnings may come before.
        QVERIFY2(ending.standardError.endsWith(
                     boxText + u"work ended\n"_s + ExpectedOutputs::kShortOfMemoryEndText),
            qPrintable(ending.standardError));
        return;
    }

    Harness h;
    QMessageBox box(QMessageBox::NoIcon, u"終了"_s, u"終了しました。"_s);
    ShortOfMemory handler;
    bool callAfterMade = false;
    h.work.runWork([&] {
        switch (shortage) {
        case Shortage::MakingABox:
            h.work.showBox(
                []() -> bool {
                    const ExhaustedMemory exhausted;
                    QMessageBox made(QMessageBox::NoIcon, u"終了"_s, u"終了しました。"_s);
                    // Where the toolkit's libraries do not allocate through the test's operator
                    // new (Windows), the box is made, and the shortage comes as it would show.
                    throw std::bad_alloc();
                },
                u"終了しました。"_s, u"終了"_s);
            break;
        case Shortage::ShowingProgress:
            h.work.postToWindow([] { throw std::bad_alloc(); });
            break;
        case Shortage::InTheWorksEventLoop:
            QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
            break;
        case Shortage::InABoxsEventLoop:
            QTimer::singleShot(
                0, &box, [&] { QCoreApplication::postEvent(&handler, new QEvent(QEvent::User)); });
            h.work.showBox([&] { return h.work.showModal(box); }, u"終了しました。"_s, u"終了"_s);
            break;
        }
        // Queued behind the shortage: the window is lost by the time it would run.
        callAfterMade = h.work.onWindowThread([] {});
        std::fputs(
            callAfterMade ? "window call made after the shortage\n" : "work ended\n", stderr);
        std::fflush(stderr);
    });
    std::fputs("the window went on\n", stderr);
}

QTEST_MAIN(TestLongWork)
#include "tst_longwork.moc"
