#include "FileList.h"

#include "FileListOrder.h"
#include "OperationError.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

OperationError systemError(const QString &folder, int error)
{
    return OperationError(QStringLiteral("%1: %2").arg(folder, qt_error_string(error)));
}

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

bool isAscii(const char *bytes)
{
    for (; *bytes; ++bytes) {
        if (static_cast<unsigned char>(*bytes) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QStringList listPlainFiles(const QString &folder)
{
    if (folder.isEmpty())
        throw OperationError(QStringLiteral("作業フォルダが指定されていません"));

    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        throw systemError(folder, errno);
    const int folderFd = dirfd(dir);

    QStringList names;
    for (;;) {
        errno = 0; // readdir tells the end from a failure only through errno
        const dirent *entry = readdir(dir);
        if (!entry)
            break;
        const char *bytes = entry->d_name;
        // Leading dot: hidden on POSIX, and "." and ".." are not files.
        if (bytes[0] == '.')
            continue;
        // A name whose text does not turn back into the same bytes could name another file.
        // ASCII always does, which spares most names the second conversion.
        const QString name = QFile::decodeName(bytes);
        if (!isAscii(bytes) && QFile::encodeName(name) != bytes)
            continue;
        if (entry->d_type != DT_REG && !isPlainFile(folderFd, entry->d_name))
            continue;
        names.append(name);
    }
    const int readError = errno;
    closedir(dir);
    if (readError != 0)
        throw systemError(folder, readError);

    sortFileNames(names);
    return names;
}
