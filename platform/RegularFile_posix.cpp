#include "platform/RegularFile.h"

#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

OperationError fileError(const QString &path, const QString &reason)
{
    return OperationError(u"%1: %2"_s.arg(path, reason));
}

} // namespace

QByteArray readRegularFile(const QString &path, qsizetype maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw fileError(path, qt_error_string(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };

    struct stat status;
    if (fstat(fd, &status) != 0)
        throw fileError(path, qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        throw fileError(path, PlatformMessages::kNotARegularFile);
    if (status.st_size > maxBytes)
        throw fileError(path, PlatformMessages::kFileTooLarge);

    // One byte more than allowed is asked for, so a file that grew since fstat is caught too.
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw fileError(path, qt_error_string(errno));
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes)
        throw fileError(path, PlatformMessages::kFileTooLarge);
    bytes.truncate(total);
    return bytes;
}
