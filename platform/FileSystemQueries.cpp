#include "platform/FileSystemQueries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool sameFileOrFolder(const QString &first, const QString &second)
{
    const std::optional<FileId> a = pathIdentity(first);
    const std::optional<FileId> b = pathIdentity(second);
    return a && b && sameVolumeAndFile(*a, *b);
}

QString applicationFile()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}
