#include "settings/ProgramPlaces.h"

#include "platform/FileSystemQueries.h"
#include "settings/InstalledFiles.h"
#include "settings/basInfodrv.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// True when folder is one of roots or lies anywhere below one.
bool underAnyOf(const QString &folder, const QStringList &roots)
{
    for (QDir dir(folder);;) {
        if (std::any_of(roots.begin(), roots.end(),
                [&](const QString &root) { return sameFileOrFolder(dir.path(), root); }))
            return true;
        if (!dir.cdUp())
            return false;
    }
}

} // namespace

QString ProgramPlaces::settingsFile() const
{
    return basInfodrv::Getinfo(u"returnpath"_s, settingsFolder);
}

ProgramPlaces decideProgramPlaces(const ProgramLocation &location, const UserFolders &user)
{
    const QString programFolder
        = QDir::toNativeSeparators(QFileInfo(location.executable).absolutePath());
    const QStringList &binFolders = location.installFolders.binFolders;
    const bool inInstallFolder
        = std::any_of(binFolders.begin(), binFolders.end(),
              [&](const QString &binFolder) { return sameFileOrFolder(programFolder, binFolder); })
        || underAnyOf(programFolder, location.installFolders.roots);

    ProgramPlaces places;
    places.executable = location.executable;
    for (const QString &file : location.installedFiles)
        places.installedFiles.append(QDir::toNativeSeparators(programFolder + u'/' + file));
    places.installed = inInstallFolder || !location.folderWritable;
    if (places.installed) {
        places.settingsFolder = QDir::toNativeSeparators(user.settings);
        places.fallbackFolder = QDir::toNativeSeparators(user.home);
    } else {
        places.settingsFolder = programFolder;
        places.fallbackFolder = programFolder;
    }
    return places;
}

ProgramPlaces currentProgramPlaces()
{
    const QString executable = applicationFile();
    return decideProgramPlaces({ executable, installFolders(),
        folderWritable(QFileInfo(executable).absolutePath()), installedProgramFiles() });
}
