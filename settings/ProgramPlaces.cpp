#include "settings/ProgramPlaces.h"

#include "platform/FileSystemQueries.h"
#include "settings/InstalledFiles.h"
#include "settings/basInfodrv.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The folder that holds the user's program settings: on Linux $XDG_CONFIG_HOME, which counts
// only as an absolute path, else ~/.config of the home folder found; empty without either.
QString userSettingsRoot(const QString &home)
{
    const QString location
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Qt makes ~/.config from HOME alone, which may be unset or name no folder.
    const QString qtDefault = QDir::homePath() + u"/.config"_s;
    if (QDir::isAbsolutePath(location) && QDir::cleanPath(location) != QDir::cleanPath(qtDefault))
        return location;
    return home.isEmpty() ? QString() : home + u"/.config"_s;
}

} // namespace

QString ProgramPlaces::settingsFile() const
{
    return basInfodrv::Getinfo(u"returnpath"_s, settingsFolder);
}

ProgramPlaces decideProgramPlaces(const ProgramLocation &location)
{
    const QString programFolder
        = QDir::toNativeSeparators(QFileInfo(location.executable).absolutePath());
    const bool inInstallFolder
        = std::any_of(location.installBinFolders.begin(), location.installBinFolders.end(),
            [&](const QString &binFolder) { return sameExistingPath(programFolder, binFolder); });

    ProgramPlaces places;
    places.executable = location.executable;
    for (const QString &file : location.installedFiles)
        places.installedFiles.append(QDir::toNativeSeparators(programFolder + u'/' + file));
    places.installed = inInstallFolder || !location.folderWritable;
    if (places.installed) {
        // Without a home there is no folder to fall back to, nor one for the settings file.
        const QString home = userHomeFolder();
        const QString settingsRoot = userSettingsRoot(home);
        if (!settingsRoot.isEmpty())
            places.settingsFolder = QDir::toNativeSeparators(settingsRoot + u"/kestrin"_s);
        places.fallbackFolder = home;
    } else {
        places.settingsFolder = programFolder;
        places.fallbackFolder = programFolder;
    }
    return places;
}

QStringList installBinFolders()
{
    return { QStringLiteral(KESTRIN_INSTALL_BIN_FOLDER),
        QStringLiteral(KESTRIN_PACKAGE_BIN_FOLDER) };
}

ProgramPlaces currentProgramPlaces()
{
    const QString executable = applicationFile();
    return decideProgramPlaces({ executable, installBinFolders(),
        folderWritable(QFileInfo(executable).absolutePath()), installedProgramFiles() });
}
