// The program's application object: what it does with an event handler that runs short of memory.
#include "app/DesktopApplication.h"
#include "app/work/LongWork.h"
#include "tests/support/ChildRow.h"
#include "tests/support/ExpectedOutputs.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// A widget whose handler of its own events runs short of memory.
class ShortOfMemory final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void customEvent(QEvent *) override { throw std::bad_alloc(); }
};

} // namespace

class TestDesktopApplication : public QObject {
    Q_OBJECT

private slots:
    void eventShortOfMemoryEndsTheProgram_data();
    void eventShortOfMemoryEndsTheProgram();
};

void TestDesktopApplication::eventShortOfMemoryEndsTheProgram_data()
{
    QTest::addColumn<bool>("duringWork");
    QTest::addColumn<QString>("before"); // what standard error holds before the sentence
    QTest::newRow("in a dialog outside work") << false << QString();
    QTest::newRow("during work") << true << u"work ended\n"_s;
}

// The handler's shortage ends at the event, and never unwinds through the dialog's event loop:
// the program, whose objects the handler may have left half made, says why it ends and exits with
// status 1 at once, or, during work, once the work has come to its end without the window. Each
// case runs in a process of its own, which it ends.
void TestDesktopApplication::eventShortOfMemoryEndsTheProgram()
{
    QFETCH(bool, duringWork);
    QFETCH(QString, before);

    if (!ChildRow::inChild()) {
        const ChildRow::Ending ending = ChildRow::run("eventShortOfMemoryEndsTheProgram");
        QVERIFY2(ending.status == 1,
            qPrintable(u"status %1: "_s.arg(ending.status) + ending.standardError));
        // Qt's own warnings may come before.
        QVERIFY2(ending.standardError.endsWith(before + ExpectedOutputs::kShortOfMemoryEndText),
            qPrintable(ending.standardError));
        return;
    }

    QDialog dialog;
    auto *widget = new ShortOfMemory(&dialog);
    LongWork work([] {});
    if (duringWork) {
        work.runWork([&] {
            QCoreApplication::postEvent(widget, new QEvent(QEvent::User));
            // Queued behind the event: the window is lost by the time it would run.
            const bool made = work.onWindowThread([] {});
            std::fputs(made ? "window call made after the shortage\n" : "work ended\n", stderr);
            std::fflush(stderr);
        });
    } else {
        QTimer::singleShot(0, &dialog, [&] {
            QCoreApplication::postEvent(widget, new QEvent(QEvent::User));
            QTimer::singleShot(0, &dialog, &QDialog::accept);
        });
        dialog.exec();
    }
    std::fputs("the window went on\n", stderr);
}

int main(int argc, char *argv[])
{
    DesktopApplication application(argc, argv);
    TestDesktopApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopapplication.moc"
