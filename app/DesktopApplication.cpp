#include "app/DesktopApplication.h"

#include "app/AppMessages.h"
#include "app/work/LongWork.h"
#include "platform/AddressSpace.h"
#include "platform/DescriptorLimit.h"
#include "platform/FontWarmUp.h"

#include <QAccessible>
#include <QList>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

namespace {

// A message Qt gave while the application was being made; the context's texts are static.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QList<HeldMessage> heldMessages;

// Says why the program cannot start, and exits with status 1 at once: neither Qt's abort nor the
// waits of a normal exit come after it.
[[noreturn]] void endAtStart(const QString &why)
{
    std::fputs(qPrintable(why + u'\n'), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// Whether text is QThread::start's report of a thread it could not create.
bool isThreadCreationError(const QString &text)
{
    return text.startsWith(QLatin1StringView("QThread::start: Thread creation error"));
}

// Qt reports that no platform (no display) could be opened with a fatal message, after which it
// aborts; the exit here comes first. The one thread Qt makes while the application is made reads
// the display's events: without it Qt goes on, and its window would never paint nor take input.
void holdStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        endAtStart(AppMessages::kNeedsDesktop);
    if (isThreadCreationError(text))
        endAtStart(AppMessages::kNoWindowThread);
    heldMessages.append(
        { type, context.file, context.line, context.function, context.category, text });
}

QtMessageHandler outsidePaintThreadStart = nullptr;
bool paintThreadFailed = false;

// Qt reports a thread it could not create only by a message from QThread::start, on the thread
// that asked for it; messages from Qt's other threads go on as before.
void notePaintThreadFailure(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (QThread::currentThread() == qApp->thread())
        paintThreadFailed = true;
    else
        outsidePaintThreadStart(type, context, text);
}

// Qt's raster engine hands large fills to the global thread pool and waits for them; a pool thread
// that cannot be created (threads or address space short later on) is counted as busy for ever,
// and its fill never ends. So the pool gets its one thread before the window exists, and keeps
// it: it never makes another, since it may hold one only and that one never expires.
bool startPaintThread()
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    outsidePaintThreadStart = qInstallMessageHandler(notePaintThreadFailure);
    pool.start([] {});
    qInstallMessageHandler(outsidePaintThreadStart);
    return !paintThreadFailed;
}

QtMessageHandler outsideAccessibilityStart = nullptr;

// A thread that QThread::start could not create for the accessibility bridge, which Qt would then
// wait for for ever, ends the start; messages from Qt's other threads go on as before.
void endAtAccessibilityThreadFailure(
    QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (QThread::currentThread() == qApp->thread() && isThreadCreationError(text))
        endAtStart(AppMessages::kNoWindowThread);
    outsideAccessibilityStart(type, context, text);
}

// Qt's accessibility bridge connects to the session bus through a thread of its own, made at the
// first question whether accessibility is on (the window's first caption asks it). The question
// is asked here, where a thread that cannot be made ends the start with a sentence.
void startAccessibility()
{
    outsideAccessibilityStart = qInstallMessageHandler(endAtAccessibilityThreadFailure);
    QAccessible::isActive();
    qInstallMessageHandler(outsideAccessibilityStart);
}

// Takes as many descriptors as the system allows. Below 10 the toolkit's own threads may find none
// for their event loops, and its library aborts the process: the program says so and ends before
// that. X shared-memory images pass between Qt and the X server as descriptors; where none is
// left, Qt waits for ever for the server's answer and the window stays blank or its boxes cannot
// close. The program holds about 14 at its busiest; below four times that, it paints with plain
// images. Returns whether descriptors are to spare: four times what the program holds or more.
bool takeDescriptors()
{
    constexpr int kDescriptorsToStart = 10;
    constexpr int kDescriptorsForSharedImages = 56;
    const int descriptors = raiseDescriptorLimit();
    if (descriptors < kDescriptorsToStart)
        endAtStart(AppMessages::kTooFewDescriptors);
    if (descriptors < kDescriptorsForSharedImages) {
        qputenv("QT_XCB_NO_MITSHM", "1");
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<QApplication> startDesktopApplication(int &argc, char **argv)
{
    // Short of address space, Qt and fontconfig crash on the images and tables they cannot get,
    // and Qt waits for ever for a thread that could not start. The idle window with its folder
    // dialog open maps 56 MiB more than the program at this point (its threads sharing one heap):
    // with less than twice that to spare, the program does not start.
    constexpr qint64 kRoomToStart = qint64(128) << 20;
    if (!fitAddressSpace(kRoomToStart))
        endAtStart(AppMessages::kTooLittleAddressSpace);
    mapLargeBlocksApart();
    // The font configuration is read meanwhile, where its files may be open beside Qt's own.
    std::optional<FontWarmUp> fonts;
    if (takeDescriptors())
        fonts.emplace();
    const QtMessageHandler previous = qInstallMessageHandler(holdStartMessage);
    std::unique_ptr<QApplication> application = std::make_unique<DesktopApplication>(argc, argv);
    qInstallMessageHandler(previous);
    fonts.reset();
    // After the application, whose own event loop needs a descriptor before the pool's thread.
    // A normal exit would wait in the pool's destructor for the thread that never started.
    if (!startPaintThread())
        endAtStart(AppMessages::kNoPaintThread);
    startAccessibility();
    for (const HeldMessage &message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(
            message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_APP_ID));
    return application;
}

bool DesktopApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        // Qt's threads of its own (the session bus's) drop the event and go on: none of them
        // holds the window or the work.
        if (QThread::currentThread() == thread())
            LongWork::windowShortOfMemory();
        return false;
    }
}
