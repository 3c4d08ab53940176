#include "platform/FileSystemQueries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool sameExistingPath(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    // QFileInfo takes two missing paths for equal, hence the checks that both exist.
    return a.exists() && b.exists() && a == b;
}

QString applicationFile()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}
