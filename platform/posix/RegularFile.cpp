#include "platform/RegularFile.h"

#include "platform/BoundedRead.h"
#include "platform/PlatformMessages.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QByteArray readRegularFile(const QString &path, qsizetype maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw regularFileError(path, qt_error_string(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };

    struct stat status;
    if (fstat(fd, &status) != 0)
        throw regularFileError(path, qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        throw regularFileError(path, PlatformMessages::kNotARegularFile);
    if (status.st_size > maxBytes)
        throw regularFileError(path, PlatformMessages::kFileTooLarge);

    return readAtMost(path, maxBytes, [&](char *buffer, qsizetype size) {
        for (;;) {
            const ssize_t got = ::read(fd, buffer, size_t(size));
            if (got >= 0)
                return qsizetype(got);
            if (errno != EINTR)
                throw regularFileError(path, qt_error_string(errno));
        }
    });
}
