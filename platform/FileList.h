#pragma once

#include "platform/FileIdentity.h"

#include <QString>

#include <optional>

class FolderHandle;

// The run's view of the work folder: the plain names of its files in a fixed order.
// Between two reads the list keeps the names it read, whatever has changed on disk since.
class FileList {
public:
    virtual ~FileList() = default;

    // Reads the folder through its open handle, replacing what the list held; throws
    // OperationError with the system's reason when it cannot be read. The list keeps no hold on
    // the folder.
    virtual void read(const FolderHandle &folder) = 0;
    virtual int count() const = 0;
    virtual QString name(int index) const = 0;
    // Which file entry index was when the list was read, from the read itself (no call per
    // file); a rename keeps it.
    virtual FileId identity(int index) const = 0;
    // Which file name holds now in folder, or nothing when the name holds no entry; throws
    // OperationError with the system's reason when the file system cannot say. On POSIX one
    // status call; where one listing gives every file's birth time (Windows), the first question
    // after a read lists the folder once, and a name that listing lacks (a file hidden since, say)
    // gets a status call of its own. The list's names stay as read.
    virtual std::optional<FileId> currentIdentity(const FolderHandle &folder, const QString &name)
        = 0;
    // Where the read gives no birth times (POSIX), a time on the clock of the file system's birth
    // times: no file of the last read was born after it, and every file made once the read had
    // returned is born after it. Where it gives them (Windows), 0: the undo compares those.
    virtual qint64 readTime() const = 0;
    // How many plain files the last read left out because their names cannot be shown as text.
    virtual int unshownCount() const = 0;
};
