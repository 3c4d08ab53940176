#include "platform/FolderHandle.h"

#include "platform/FileNames.h"
#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include <cerrno>

FolderHandle::FolderHandle(const QString &path)
    : m_path(withTrailingSeparator(path))
{
    if (path.isEmpty())
        throw OperationError(PlatformMessages::kNoWorkFolder);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw OperationError(qt_error_string(errno));
    struct stat status;
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        throw OperationError(qt_error_string(error));
    }
    m_native = fd;
    m_identity = FileId { quint64(status.st_dev), quint64(status.st_ino), 0 };
}

FolderHandle::~FolderHandle()
{
    ::close(int(m_native));
}

qsizetype fileNameLimit(const FolderHandle &folder)
{
    // The file system's own limit in bytes (f_namelen on Linux); -1 without errno is no limit.
    const long limit = fpathconf(int(folder.native()), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : std::numeric_limits<qsizetype>::max();
}
