#pragma once

#include "platform/FileClock.h"
#include "platform/FileIdentity.h"
#include "platform/FileNamePool.h"
#include "rename/NotPutBack.h"

#include <QList>
#include <QString>

class FileList;
class RenameService;
class RunView;
class WorkClock;
struct RunState;

// What the undo needs of the last completed run, taken when it completed: the work folder, which
// folder it was, and for every file whose name the run changed, both names and which file it was.
// The names stay in the run's own tables and the identities in the list's read, which the record
// shares rather than copying them: a later click gives the state new tables and the list a new
// read, and leaves these as they are.
struct LastRunRecord {
    qsizetype count() const { return entryCount; }
    NativeFileName oldName(qsizetype entry) const { return oldNames.at(slot(entry)); }
    NativeFileName newName(qsizetype entry) const { return newNames.at(slot(entry)); }
    // Which file entry was at the click's read.
    FileId identity(qsizetype entry) const { return identities.at(slot(entry)); }
    qsizetype slot(qsizetype entry) const
    {
        return entrySlots.isEmpty() ? entry : entrySlots.at(entry);
    }

    QString workFolder;
    FileId folderIdentity;
    // When the run had completed, on the clock that stamps files (fileClockBoundary): a file
    // born after it is not one the run renamed. Not the folder's time, which its last tool set.
    FileClockMark completedAt;
    FileNamePool oldNames; // arrOldname as the run left it
    FileNamePool newNames; // arrNewname as the run left it
    FileIdentities identities; // of the click's read, shared with the list: slot i is file i
    qsizetype entryCount = 0; // the files whose names the run changed
    // Entry i, in list order, is a file whose name the run changed: its slot in the tables. Empty
    // where the run changed every name, as most runs do: entry i is then slot i, and the record
    // takes no room a file for it (its gain: the README, Benchmarks, Tuned code).
    QList<int> entrySlots;
};

// The record of a run with state, over files, the list it renames (as read at its click, so entry
// i is still file i), in the folder of folderIdentity: made with every new name built, before the
// first rename, so that its memory is taken while nothing is renamed. The run sets completedAt
// once it has completed. Reads nothing from the disk.
LastRunRecord recordCompletedRun(
    const RunState &state, const FileList &files, const FileId &folderIdentity);

// What an undo did not do: the files it could not put back, in list order, or, where memory ran
// short before it could list them, that it stopped there; and why its renames could not be
// confirmed on disk (empty when they were).
struct UndoOutcome {
    QList<NotPutBack> notPutBack;
    bool shortOfMemory = false;
    QString unsynced;
};

// Puts every recorded file back under its old name, syncs the folder, and returns the files it
// could not put back. The folder is opened once, and everything goes through its handle; when it
// cannot be opened, or its path now names another folder than the run's, nothing is renamed and
// OperationError says so, naming the folder. A file is renamed only while files finds under its
// new name the file the run renamed, never where the file system cannot tell that file from
// another; the list itself is not read again. Entries go in list order, except that one whose
// old name another entry's new name is goes right after that entry; a failed rename is tried
// again once the others have been put back. Linear in the number of entries. view hears how far
// the undo has come when it takes long, by clock; its file clock, read again before the first
// rename, tells how far the system time has been set back since the run, and a file known only
// by a birth time within that much of the run's end is not renamed either. Memory that runs short
// where no entry can note it ends the undo there, and the folder is synced all the same.
UndoOutcome undoRun(const LastRunRecord &record, FileList &files, RenameService &renamer,
    RunView &view, const WorkClock &clock);
