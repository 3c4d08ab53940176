#pragma once

#include "platform/ProgramFolders.h"

#include <QString>
#include <QStringList>

// Where the program runs from, as the start-up finds it; tests give places of their own.
struct ProgramLocation {
    QString executable; // the running program file, a full path
    InstallFolders installFolders; // the folders in and under which a copy is installed
    bool folderWritable = false; // whether the user may create files beside the executable
    // The files installed in the executable's folder and below it, relative to that folder.
    QStringList installedFiles {};
};

// Where this run keeps its settings and which folder it works on when none is remembered. A copy
// run from an install folder, or from a folder the user cannot write, is installed: its settings
// file is Filepath.ini in the user's settings folder for the program and the fallback is the
// user's home folder (see userFolders), either empty where the user has none. Any other copy is
// portable: the settings file and the fallback are the program's own folder.
struct ProgramPlaces {
    bool installed = false;
    QString executable; // the program file, never renamed by a run
    QString settingsFolder; // the folder of Filepath.ini, created on its first write
    QString fallbackFolder; // the work folder when none is remembered or it has gone
    QStringList installedFiles; // full paths of the files installed with the program

    // The settings file's full path.
    QString settingsFile() const;
    // The program's own files, which the file list leaves out: the executable, the settings
    // file and every file installed with the program.
    QStringList ownFiles() const
    {
        return QStringList { executable, settingsFile() } + installedFiles;
    }
};

// The decision between the two, from the facts alone; the user's folders are the system's unless
// given.
ProgramPlaces decideProgramPlaces(
    const ProgramLocation &location, const UserFolders &user = userFolders());

// The places of the running program, for main to decide once at start-up.
ProgramPlaces currentProgramPlaces();
