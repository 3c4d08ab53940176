#include "FileIdentity.h"

#include "OperationError.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

OperationError systemError(const QString &folder, int error)
{
    return OperationError(QStringLiteral("%1: %2").arg(folder, qt_error_string(error)));
}

} // namespace

QHash<QString, FileId> folderIdentities(const QString &folder)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        throw systemError(folder, errno);
    // The entries of a folder are on its device; a mount point among them cannot be renamed.
    struct stat folderStatus;
    if (fstat(dirfd(dir), &folderStatus) != 0) {
        const int error = errno;
        closedir(dir);
        throw systemError(folder, error);
    }

    QHash<QString, FileId> identities;
    for (;;) {
        errno = 0; // readdir tells the end from a failure only through errno
        const dirent *entry = readdir(dir);
        if (!entry)
            break;
        // A name whose text does not turn back into its bytes could stand for another file.
        const QByteArray bytes(entry->d_name);
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes)
            continue;
        identities.insert(name, FileId { quint64(folderStatus.st_dev), quint64(entry->d_ino), 0 });
    }
    const int readError = errno;
    closedir(dir);
    if (readError != 0)
        throw systemError(folder, readError);
    return identities;
}
