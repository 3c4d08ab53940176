#include "platform/FolderExists.h"

#include <QFileInfo>

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
