#pragma once

#include "platform/OperationError.h"

#include <QFile>
#include <QString>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

// The folder and the system's reason, as a failure to read it reports them.
inline OperationError folderError(const QString &folder, int error)
{
    return OperationError(QStringLiteral("%1: %2").arg(folder, qt_error_string(error)));
}

// Calls visit(entry, folderFd, device) for every entry of folder, "." and ".." included, in the
// order the system gives them; device is the folder's, which holds every entry that can be
// renamed in it. Throws OperationError with the system's reason when the folder cannot be opened
// or read to its end.
template <typename Visit> void readFolder(const QString &folder, Visit &&visit)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        throw folderError(folder, errno);
    const int folderFd = dirfd(dir);
    int readError = 0;
    try {
        struct stat folderStatus;
        if (fstat(folderFd, &folderStatus) != 0)
            throw folderError(folder, errno);
        for (;;) {
            errno = 0; // readdir tells the end from a failure only through errno
            const dirent *entry = readdir(dir);
            if (!entry) {
                readError = errno;
                break;
            }
            visit(*entry, folderFd, folderStatus.st_dev);
        }
    } catch (...) {
        closedir(dir);
        throw;
    }
    closedir(dir);
    if (readError != 0)
        throw folderError(folder, readError);
}
