#include "FileIdentity.h"

#include "OperationError.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

FileId fileIdentity(const QString &path)
{
    // statx gives the birth time with the inode in one call; file systems without one leave it out.
    struct statx entry;
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
            STATX_INO | STATX_BTIME, &entry)
        != 0)
        throw OperationError(qt_error_string(errno));
    FileId id;
    id.volume = (quint64(entry.stx_dev_major) << 32) | entry.stx_dev_minor;
    id.file = entry.stx_ino;
    if (entry.stx_mask & STATX_BTIME)
        id.birth = qint64(entry.stx_btime.tv_sec) * 1'000'000'000 + entry.stx_btime.tv_nsec;
    return id;
}
