#include "platform/ProgramFolders.h"

#include "platform/FileSystemQueries.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString existingAbsoluteFolder(const QString &path)
{
    return QDir::isAbsolutePath(path) && folderExists(path) ? QDir::cleanPath(path) : QString();
}

QString userHomeFolder()
{
    const QString home = existingAbsoluteFolder(qEnvironmentVariable("HOME"));
    if (!home.isEmpty())
        return home;
    // HOME unset, or naming no folder (as under some service managers and sudo set-ups).
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry;
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    return existingAbsoluteFolder(QFile::decodeName(found->pw_dir));
}

} // namespace

InstallFolders installFolders()
{
    return { { QStringLiteral(KESTRIN_INSTALL_BIN_FOLDER),
                 QStringLiteral(KESTRIN_PACKAGE_BIN_FOLDER) },
        {} };
}

UserFolders userFolders()
{
    const QString home = userHomeFolder();
    // The XDG rules say to ignore a relative XDG_CONFIG_HOME.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome))
        return { QDir::cleanPath(configHome) + u"/kestrin"_s, home };
    return { home.isEmpty() ? QString() : home + u"/.config/kestrin"_s, home };
}
