#include "platform/FolderHandle.h"

#include "platform/FileListOrder.h"
#include "platform/OperationError.h"
#include "platform/posix/FolderReader.h"
#include "platform/posix/Nanoseconds.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#endif
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A regular file, or a link that ends at one; folders, devices, sockets, FIFOs and dangling
// links are not files a user renames here.
bool isPlainFile(int folderFd, const char *name)
{
    struct stat entry;
    if (fstatat(folderFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISREG(entry.st_mode))
        return true;
    if (!S_ISLNK(entry.st_mode))
        return false;
    struct stat target;
    return fstatat(folderFd, name, &target, 0) == 0 && S_ISREG(target.st_mode);
}

// Whether the bytes decode to text that encodes to the same bytes: the decoder shows what it
// cannot read as U+FFFD, which encodes otherwise.
bool isValidUtf8(const char *bytes, qsizetype size)
{
    return NativeFileName(bytes, size).toString().toUtf8() == QByteArrayView(bytes, size);
}

#ifdef __linux__
// The NTFS creation time that ntfs-3g, which gives statx no birth time, offers as an extended
// attribute: 100 ns since 1601, little-endian. Asked through the folder's descriptor in /proc,
// which needs no right to open the file; a link is not followed.
qint64 ntfsCreationTime(int folderFd, const char *name)
{
    char path[64 + 4096];
    if (snprintf(path, sizeof path, "/proc/self/fd/%d/%s", folderFd, name) >= int(sizeof path))
        return kUnknownBirth;
    unsigned char value[8];
    if (lgetxattr(path, "system.ntfs_crtime", value, sizeof value) != ssize_t(sizeof value))
        return kUnknownBirth;
    quint64 ticks = 0;
    for (int i = 7; i >= 0; --i)
        ticks = (ticks << 8) | value[i];
    constexpr quint64 k1601To1970 = 116'444'736'000'000'000; // in 100 ns
    if (ticks < k1601To1970)
        return kUnknownBirth;
    return qint64(ticks - k1601To1970) * 100;
}
#endif

// After a failed status call on a name: nothing where the name holds no entry, else the reason.
std::nullopt_t noEntryOrThrow()
{
    if (errno == ENOENT)
        return std::nullopt;
    throw OperationError(qt_error_string(errno));
}

} // namespace

PlainFiles listPlainFiles(const FolderHandle &folder)
{
    // The names are kept as the bytes the system gave. The file-name encoding is UTF-8: a name
    // that is not valid UTF-8 could not be shown, nor its text turned back into the same bytes.
    // None holds "/" or NUL, and with no leading "." none is hidden, ".", "..": every kept name is
    // a plain file name, and no rename checks it again.
    PlainFiles read;
    readFolder(folder, [&](const dirent &entry, int folderFd, dev_t) {
        const char *bytes = entry.d_name;
        if (bytes[0] == '.')
            return;
        if (entry.d_type != DT_REG && !isPlainFile(folderFd, bytes))
            return;
        const qsizetype size = qsizetype(std::strlen(bytes));
        // An ASCII name, most of them, is valid UTF-8 as it is: only the others make the round
        // trip through text, which allocates twice.
        if (!NativeFileName(bytes, size).isAscii() && !isValidUtf8(bytes, size)) {
            ++read.unshown;
            return;
        }
        read.names.append(bytes, size);
        read.identities.files.append(isUsableInode(entry.d_ino) ? quint64(entry.d_ino) : 0);
    });
    read.identities.volume = folder.identity().volume;

    sortFileNames(read);
    return read;
}

std::optional<FileId> currentFileIdentity(const FolderHandle &folder, NativeFileName name)
{
    const char *const bytes = name.data();
    const int folderFd = int(folder.native());
#ifdef __linux__
    // statx gives the birth time where the file system keeps one, and says so in its mask.
    struct statx status;
    if (statx(folderFd, bytes, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &status) != 0)
        return noEntryOrThrow();
    const qint64 birth = (status.stx_mask & STATX_BTIME)
        ? nanoseconds({ time_t(status.stx_btime.tv_sec), long(status.stx_btime.tv_nsec) })
        : ntfsCreationTime(folderFd, bytes);
    return FileId { quint64(makedev(status.stx_dev_major, status.stx_dev_minor)),
        isUsableInode(status.stx_ino) ? quint64(status.stx_ino) : 0, birth };
#else
    // Without a birth time the undo cannot tell a reused inode number from the file itself.
    struct stat status;
    if (fstatat(folderFd, bytes, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return noEntryOrThrow();
    return FileId { quint64(status.st_dev),
        isUsableInode(status.st_ino) ? quint64(status.st_ino) : 0, kUnknownBirth };
#endif
}
