#include "platform/NoReplaceRename.h"

#include "platform/FileNameBytes_posix.h"
#include "platform/FolderHandle.h"

#include "platform/OperationError.h"

#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// link + unlink: atomic no-replace on file systems that refuse RENAME_NOREPLACE.
int renameByLink(int dir, const char *from, const char *to)
{
    if (linkat(dir, from, dir, to, 0) != 0)
        return errno;
    if (unlinkat(dir, from, 0) != 0) {
        const int error = errno;
        unlinkat(dir, to, 0); // the file keeps its old name rather than two
        return error;
    }
    return 0;
}

// Without hard links (FAT, exFAT) only a check and a rename remain; another process could create
// the target between the two calls, a narrow race these file systems leave no way to close.
int renameAfterCheck(int dir, const char *from, const char *to)
{
    struct stat target;
    if (fstatat(dir, to, &target, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return renameat(dir, from, dir, to) == 0 ? 0 : errno;
}

// On a case-insensitive file system the target of a case-only rename "exists": it is the source
// itself. One link only, so it is not a second name of the file that rename would leave behind.
bool isSameSingleEntry(int dir, const char *from, const char *to)
{
    struct stat source, target;
    return fstatat(dir, from, &source, AT_SYMLINK_NOFOLLOW) == 0
        && fstatat(dir, to, &target, AT_SYMLINK_NOFOLLOW) == 0 && source.st_dev == target.st_dev
        && source.st_ino == target.st_ino && source.st_nlink == 1;
}

// The system's own atomic rename that refuses an existing target: 0, or the errno. ENOSYS where
// the system has none, so that link + unlink take over.
int renameExclusive(int dir, const char *from, const char *to)
{
#if defined(__linux__)
    return renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
#elif defined(__APPLE__)
    return renameatx_np(dir, from, dir, to, RENAME_EXCL) == 0 ? 0 : errno;
#else
    (void)dir;
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

int renameWithoutReplace(int dir, const char *from, const char *to)
{
    int error = renameExclusive(dir, from, to);
    if (error == 0)
        return 0;
    // EINVAL (Linux) and ENOTSUP (macOS): the file system refuses the exclusive flag.
    if (error == EINVAL || error == ENOTSUP || error == ENOSYS) {
        error = renameByLink(dir, from, to);
        if (error == EPERM || error == EOPNOTSUPP)
            error = renameAfterCheck(dir, from, to);
    }
    if (error == EEXIST && isSameSingleEntry(dir, from, to))
        error = renameat(dir, from, dir, to) == 0 ? 0 : errno;
    return error;
}

} // namespace

void renameNoReplace(const FolderHandle &folder, const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return;
    const int error = renameWithoutReplace(
        int(folder.native()), FileNameBytes(oldName).data(), FileNameBytes(newName).data());
    if (error != 0)
        throw OperationError(qt_error_string(error));
}
