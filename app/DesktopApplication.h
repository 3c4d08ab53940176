#pragma once

#include <QApplication>

#include <memory>

// Makes the program's QApplication, named for its desktop entry. Without a graphical desktop
// Qt cannot start and aborts the process; instead this prints one sentence that says the
// program needs a desktop and exits with status 1. Qt's own messages while it starts are held
// back until it has started, so that sentence is all a failed start shows. It takes as many
// descriptors as the system allows: with too few to start it says so and exits with status 1,
// and with few it paints without shared memory. It gives Qt's painting the one thread it will
// ever use, or, where the system gives none (nor one for the display's events or the
// accessibility bridge), says so and exits with status 1; so too where the limit on its address
// space leaves too little to start.
// With descriptors to spare, the system's font configuration is read on a thread of its own while
// Qt starts.
std::unique_ptr<QApplication> startDesktopApplication(int &argc, char **argv);

// The program's application: an event whose handler runs short of memory ends the program
// there, once the work in progress has come to its end (LongWork::windowShortOfMemory), so that
// std::bad_alloc never unwinds through Qt's event loops, which Qt does not survive (a dialog whose
// exec it leaves keeps a pointer to the event loop it destroyed, and ends it again when the
// dialog closes), and no half-made object of the handler is used again.
class DesktopApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
