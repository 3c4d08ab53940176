#pragma once

#include "platform/FileIdentity.h"
#include "rename/NotPutBack.h"

#include <QList>
#include <QString>

class FileList;
class RenameService;
struct RunState;

// What the undo needs of the last completed run, taken when it completed: the work folder, which
// folder it was, and for every file whose name the run changed, both names and which file it was.
struct LastRunRecord {
    struct Entry {
        QString oldName;
        QString newName;
        FileId identity;
    };

    QString workFolder;
    FileId folderIdentity;
    QList<Entry> entries; // in list order
};

// The record of the run that has just completed with state, over files, the list it renamed (as
// read at its click, so entry i is still file i), in the folder of folderIdentity. Reads nothing
// from the disk.
LastRunRecord recordCompletedRun(
    const RunState &state, const FileList &files, const FileId &folderIdentity);

// Puts every recorded file back under its old name, first entry first, and returns, in list
// order, the files it could not put back. It reads the folder once, by re-reading files: a file is
// renamed only while the list finds under its new name the file the run renamed, and a folder
// that cannot be read leaves every file where it is, with the reason. An entry blocked by a name
// that a later entry still holds is tried again once the others have been put back.
// The folder is opened once, and all of this goes through its handle; when it cannot be opened,
// or its path now names another folder than the run's, nothing is renamed and OperationError
// says so, naming the folder.
QList<NotPutBack> undoRun(const LastRunRecord &record, FileList &files, RenameService &renamer);
