#include "platform/NoReplaceRename.h"

#include "platform/FolderHandle.h"
#include "platform/posix/FolderReader.h"

#include "platform/OperationError.h"

#include <QStringDecoder>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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
#else
    (void)dir;
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

int renameWithoutReplace(int dir, const char *from, const char *to);

// Whether the open folder holds an entry that is newName, exactly or under another letter case,
// as the file system's own listing says (a FUSE file system can answer a lookup of a name from
// the kernel's memory of an entry that has moved since).
bool holdsNameInAnyCase(const FolderHandle &folder, const QString &newName)
{
    bool held = false;
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    readFolder(folder, [&](const dirent &entry, int, dev_t) {
        held = held || QString(decoder(entry.d_name)).compare(newName, Qt::CaseInsensitive) == 0;
    });
    return held;
}

// Where a case-insensitive file system gives each letter case of a name its own inode number
// (FUSE exFAT), the target of a case-only rename looks like another file. The source moves to a
// free temporary name first; when the folder then holds no entry of the new name in any case, the
// target was the source itself and the temporary name takes the new one; otherwise another file
// has that name, and the source gets its own back. The last step is a plain rename, for the
// kernel may still remember the moved entry under the new name: between the listing and it,
// another process could make a file of that name, the narrow race of renameAfterCheck.
int renameThroughTemporaryName(
    const FolderHandle &folder, const char *from, const char *to, const QString &newName)
{
    const int dir = int(folder.native());
    std::string temporary;
    int error = EEXIST;
    for (int attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
        temporary = std::string(from) + "~kestrin" + std::to_string(attempt);
        error = renameWithoutReplace(dir, from, temporary.c_str());
    }
    if (error != 0)
        return EEXIST; // the target's own failure, not the temporary name's
    bool targetRemains = true;
    try {
        targetRemains = holdsNameInAnyCase(folder, newName);
    } catch (const OperationError &) {
        // An unreadable folder proves nothing free: the source takes its name back.
    }
    if (!targetRemains && renameat(dir, temporary.c_str(), dir, to) == 0)
        return 0;
    error = targetRemains ? EEXIST : errno;
    // Should even this fail, the file keeps the temporary name, and the reason says why.
    renameWithoutReplace(dir, temporary.c_str(), from);
    return error;
}

int renameWithoutReplace(int dir, const char *from, const char *to)
{
    int error = renameExclusive(dir, from, to);
    if (error == 0)
        return 0;
    // EINVAL: the file system refuses the exclusive flag (ENOTSUP, ENOSYS: the system has none).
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

void renameNoReplace(const FolderHandle &folder, NativeFileName oldName, NativeFileName newName)
{
    if (oldName == newName)
        return;
    const int dir = int(folder.native());
    int error = renameWithoutReplace(dir, oldName.data(), newName.data());
    if (error == EEXIST) {
        const QString newText = newName.toString();
        if (oldName.toString().compare(newText, Qt::CaseInsensitive) == 0)
            error = renameThroughTemporaryName(folder, oldName.data(), newName.data(), newText);
    }
    if (error != 0)
        throw OperationError(qt_error_string(error));
}
