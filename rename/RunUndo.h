#pragma once

#include "FileIdentity.h"
#include "NotPutBack.h"

#include <QList>
#include <QString>

#include <optional>

class RenameService;
struct RunState;

// What the undo needs of the last completed run, taken when it completed: the work folder and,
// for every file whose name the run changed, both names and which file it was.
struct LastRunRecord
{
    struct Entry
    {
        QString oldName;
        QString newName;
        std::optional<FileId> identity; // none when the file could not be read at completion
    };

    QString workFolder;
    QList<Entry> entries; // in list order
};

// The record of the run that has just completed with state. Reads the folder once.
LastRunRecord recordCompletedRun(const RunState &state);

// Puts every recorded file back under its old name, first entry first, and returns, in list
// order, the files it could not put back. A file is renamed only while the file under the new
// name is still the one the run renamed (the folder is read once for this); an entry blocked by
// a name that a later entry still holds is tried again once the others have been put back.
QList<NotPutBack> undoRun(const LastRunRecord &record, RenameService &renamer);
