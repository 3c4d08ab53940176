#pragma once

#include "platform/FileIdentity.h"

#include <QList>
#include <QString>

class FolderHandle;

// A plain file of a folder as the list holds it: its name and which file it is. The volume is
// the folder's for every file, so the list holds it once (PlainFiles::volume).
struct ListedFile {
    QString name;
    quint64 file = 0; // FileId::file
    qint64 birth = kUnknownBirth; // FileId::birth
};

// What one read of a folder found.
struct PlainFiles {
    QList<ListedFile> files;
    quint64 volume = 0; // FileId::volume of every file
    // Plain files left out because their names are not valid in the file-name encoding.
    int unshown = 0;
    // FileList::readTime.
    qint64 readTime = 0;
};

// Lists, through its open handle, the plain, visible files of a folder (no folders, hidden or
// special files, and no name that does not survive the round trip through the file-name encoding),
// ordered by name without regard to letter case, ties broken by the exact name. Throws
// OperationError on failure.
PlainFiles listPlainFiles(const FolderHandle &folder);

// Which file the entry name of the open folder is now, as the file system reports it with one
// status call: on POSIX its inode number and, where the file system keeps one, its birth time. A
// link is not followed. Throws OperationError with the system's reason when there is no such
// entry.
FileId currentFileIdentity(const FolderHandle &folder, const QString &name);
