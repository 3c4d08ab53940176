#include "platform/ProgramFolders.h"

#include "platform/FileSystemQueries.h"

#include <QDir>

#include <windows.h>

#include <shlobj.h>

using namespace Qt::StringLiterals;

namespace {

// A known folder of the system, or an empty string where it has none.
QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        result = QDir::toNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return result;
}

} // namespace

InstallFolders installFolders()
{
    QStringList roots;
    for (const KNOWNFOLDERID &id : { FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86 }) {
        const QString folder = knownFolder(id);
        if (!folder.isEmpty() && !roots.contains(folder, Qt::CaseInsensitive))
            roots.append(folder);
    }
    return { {}, roots };
}

UserFolders userFolders()
{
    const QString appData = knownFolder(FOLDERID_RoamingAppData);
    const QString profile = knownFolder(FOLDERID_Profile);
    return { appData.isEmpty() ? QString() : appData + u"\\Kestrin"_s,
        folderExists(profile) ? profile : QString() };
}
