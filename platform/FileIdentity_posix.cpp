#include "FileIdentity.h"

#include "OperationError.h"

#include <QFile>
#include <QList>
#include <QSet>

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

    QList<std::pair<QString, quint64>> entries;
    for (;;) {
        errno = 0; // readdir tells the end from a failure only through errno
        const dirent *entry = readdir(dir);
        if (!entry)
            break;
        entries.append({ QFile::decodeName(entry->d_name), quint64(entry->d_ino) });
    }
    const int readError = errno;
    closedir(dir);
    if (readError != 0)
        throw systemError(folder, readError);

    // Names whose bytes are not valid text can decode to the text of another name; such a name
    // gets no identity at all rather than perhaps another file's.
    QHash<QString, FileId> identities;
    identities.reserve(entries.size());
    QSet<QString> ambiguous;
    for (const auto &[name, inode] : entries) {
        const qsizetype before = identities.size();
        identities.insert(name, FileId { quint64(folderStatus.st_dev), inode, 0 });
        if (identities.size() == before)
            ambiguous.insert(name);
    }
    for (const QString &name : ambiguous)
        identities.remove(name);
    return identities;
}
