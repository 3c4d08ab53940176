#include "platform/FileSystemQueries.h"

#include <QFile>

#include <unistd.h>

bool folderWritable(const QString &folder)
{
    // access() asks with the real user's rights, the user the program works for. Creating a file
    // takes write and search rights on the folder.
    return !folder.isEmpty() && access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}
