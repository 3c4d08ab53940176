#include "platform/PlainFileListing.h"

#include "platform/FileListOrder.h"
#include "platform/FolderReader_posix.h"

#include "platform/OperationError.h"
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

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

bool isAscii(const char *bytes)
{
    for (; *bytes; ++bytes) {
        if (static_cast<unsigned char>(*bytes) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QList<ListedFile> listPlainFiles(const FolderHandle &folder)
{

    QList<ListedFile> files;
    readFolder(folder, [&](const dirent &entry, int folderFd, dev_t device) {
        const char *bytes = entry.d_name;
        // Leading dot: hidden on POSIX, and "." and ".." are not files.
        if (bytes[0] == '.')
            return;
        // A name whose text does not turn back into the same bytes could name another file.
        // ASCII always does, which spares most names the second conversion.
        QString name = QFile::decodeName(bytes);
        if (!isAscii(bytes) && QFile::encodeName(name) != bytes)
            return;
        if (entry.d_type != DT_REG && !isPlainFile(folderFd, bytes))
            return;
        files.append({ std::move(name), FileId { quint64(device), quint64(entry.d_ino), 0 } });
    });

    sortFileNames(files);
    return files;
}
