#pragma once

#include "platform/FolderHandle.h"
#include "platform/OperationError.h"

#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

// Whether an inode number tells the file: FUSE file systems without their own numbers list every
// entry under the same made-up one (0xFFFFFFFF), while their status calls give others.
inline bool isUsableInode(ino_t inode)
{
    return inode != 0 && inode != ino_t(UINT32_MAX);
}

// Calls visit(entry, folderFd, device) for every entry of the open folder, "." and ".."
// included, in the order the system gives them; folderFd is the folder's handle, for calls
// relative to it, and device the folder's, which holds every entry that can be renamed in it.
// Throws OperationError with the system's reason when the folder cannot be read to its end.
template <typename Visit> void readFolder(const FolderHandle &folder, Visit &&visit)
{
    // A description of its own, from the start, for the handle's folder (not by its path).
    const int folderFd = int(folder.native());
    const int readFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readFd < 0)
        throw OperationError(qt_error_string(errno));
    DIR *dir = fdopendir(readFd);
    if (!dir) {
        const int error = errno;
        close(readFd);
        throw OperationError(qt_error_string(error));
    }
    const dev_t device = dev_t(folder.identity().volume);
    int readError = 0;
    try {
        for (;;) {
            errno = 0; // readdir tells the end from a failure only through errno
            const dirent *entry = readdir(dir);
            if (!entry) {
                readError = errno;
                break;
            }
            visit(*entry, folderFd, device);
        }
    } catch (...) {
        closedir(dir);
        throw;
    }
    closedir(dir);
    if (readError != 0)
        throw OperationError(qt_error_string(readError));
}
