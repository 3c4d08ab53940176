#include "platform/FileSystemQueries.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

bool folderWritable(const QString &folder)
{
    // access() asks with the real user's rights, the user the program works for. Creating a file
    // takes write and search rights on the folder.
    return !folder.isEmpty() && access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString userHomeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home) && folderExists(home))
        return QDir::cleanPath(home);
    // HOME unset, or naming no folder (as under some service managers and sudo set-ups).
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry;
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    const QString databaseHome = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(databaseHome) && folderExists(databaseHome)
        ? QDir::cleanPath(databaseHome)
        : QString();
}
