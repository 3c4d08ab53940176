#include "settings/ProgramPlaces.h"

#include "platform/FileSystemQueries.h"
#include "settings/basInfodrv.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The folder that holds the user's program settings: on Linux $XDG_CONFIG_HOME, which counts
// only as an absolute path, else ~/.config.
QString userSettingsRoot()
{
    const QString location
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::isAbsolutePath(location) ? location : QDir::homePath() + u"/.config"_s;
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
    places.installed = inInstallFolder || !location.folderWritable;
    if (places.installed) {
        places.settingsFolder = QDir::toNativeSeparators(userSettingsRoot() + u"/kestrin"_s);
        places.fallbackFolder = QDir::toNativeSeparators(QDir::homePath());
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
    return decideProgramPlaces(
        { executable, installBinFolders(), folderWritable(QFileInfo(executable).absolutePath()) });
}
