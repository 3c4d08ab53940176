#include "app/DesktopApplication.h"

#include "app/AppMessages.h"

#include <QList>

#include <cstdio>
#include <cstdlib>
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

// Qt reports that no platform (no display) could be opened with a fatal message, after which it
// aborts; the exit here comes first.
void holdStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(AppMessages::kNeedsDesktop + u'\n'), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append(
        { type, context.file, context.line, context.function, context.category, text });
}

} // namespace

std::unique_ptr<QApplication> startDesktopApplication(int &argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdStartMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(
            message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_APP_ID));
    return application;
}
