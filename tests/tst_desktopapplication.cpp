// The program's application object: what it does with an event handler that runs short of memory.
#include "app/DesktopApplication.h"
#include "app/work/LongWork.h"

#include <QDialog>
#include <QProcess>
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

    if (!qEnvironmentVariableIsSet("KESTRIN_TEST_CHILD")) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KESTRIN_TEST_CHILD"_s, u"1"_s);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            { u"eventShortOfMemoryEndsTheProgram:"_s
                + QString::fromUtf8(QTest::currentDataTag()) });
        QVERIFY(child.waitForFinished(60000));
        QString standardError = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1,
            qPrintable(u"status %1: "_s.arg(child.exitCode()) + standardError));
        // Lines end as the system ends them; Qt's own warnings may come before.
        const QString expected = before + u"Kestrin はメモリが足りなくなったため終了します。\n"_s;
        QVERIFY2(standardError.remove(u'\r').endsWith(expected), qPrintable(standardError));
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
