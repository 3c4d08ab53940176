#include "platform/FileSystemQueries.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool folderWritable(const QString &folder)
{
    // access() asks with the real user's rights, the user the program works for. Creating a file
    // takes write and search rights on the folder.
    return !folder.isEmpty() && access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

std::optional<FileId> pathIdentity(const QString &path)
{
    struct stat status;
    if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileId { quint64(status.st_dev), quint64(status.st_ino), kUnknownBirth };
}
