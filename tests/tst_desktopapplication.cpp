// The program's application object: what it does with an event handler that runs short of memory.
#include "app/DesktopApplication.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <new>

namespace {

// A widget whose handler of its own events runs short of memory.
class ShortOfMemory final : public QWidget {
public:
    using QWidget::QWidget;
    bool reached = false;

protected:
    void customEvent(QEvent *) override
    {
        reached = true;
        throw std::bad_alloc();
    }
};

} // namespace

class TestDesktopApplication : public QObject {
    Q_OBJECT

private slots:
    void eventShortOfMemoryIsDroppedAndTheDialogGoesOn();
};

// The handler's shortage ends at the event: the dialog's own event loop goes on and ends as the
// dialog closes, rather than being unwound under it.
void TestDesktopApplication::eventShortOfMemoryIsDroppedAndTheDialogGoesOn()
{
    QDialog dialog;
    auto *widget = new ShortOfMemory(&dialog);
    QTimer::singleShot(0, &dialog, [&] {
        QCoreApplication::postEvent(widget, new QEvent(QEvent::User));
        QTimer::singleShot(0, &dialog, &QDialog::accept);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(widget->reached);
}

int main(int argc, char *argv[])
{
    DesktopApplication application(argc, argv);
    TestDesktopApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopapplication.moc"
