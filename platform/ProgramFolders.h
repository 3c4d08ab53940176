#pragma once

#include <QString>
#include <QStringList>

// The folders in which a copy of the program counts as installed, as this system names them.
struct InstallFolders {
    // A copy right in one of these is installed: on POSIX the bin folder the build installs into
    // and the Debian package's.
    QStringList binFolders;
    // A copy anywhere under one of these is installed: on Windows the Program Files folders.
    QStringList roots;
};

InstallFolders installFolders();

// The user's folders that an installed copy uses, with the platform's separators; either is
// empty where the user has none.
struct UserFolders {
    QString settings; // the folder of the settings file
    QString home; // the fallback work folder
};

// On POSIX the home folder is HOME where it names an existing folder by an absolute path, else
// the one the user database gives where that exists; the settings folder is
// $XDG_CONFIG_HOME/kestrin (counted only as an absolute path), else ~/.config/kestrin, else none.
// On Windows they are %APPDATA%\Kestrin and the user's profile folder, as the system's known
// folders give them. Never Qt's own answer for a missing home, which is the root folder.
UserFolders userFolders();
