#pragma once

#include "platform/FileIdentity.h"
#include "platform/FileNamePool.h"

#include <optional>

class FolderHandle;

// The run's view of the work folder: the plain names of its files in a fixed order.
// Between two reads the list keeps the names it read, whatever has changed on disk since.
class FileList {
public:
    virtual ~FileList() = default;

    // Reads the folder through its open handle and replaces what the list held. Throws
    // OperationError with the system's reason when the folder cannot be read. The list keeps no
    // hold on the folder.
    virtual void read(const FolderHandle &folder) = 0;
    // Returns the number of files of the last read().
    virtual int count() const = 0;
    // Returns the names of the files as the system gave them, name i that of file i: a copy that
    // shares the list's own and outlives the next read().
    virtual FileNamePool names() const = 0;
    // Returns the identities of the files as of the last read(), file i's at index i, taken from
    // the read itself (no call per file); a rename keeps them. A copy that shares the list's own
    // and outlives the next read().
    virtual FileIdentities identities() const = 0;
    // Returns the identity of the entry name in folder now, or nothing when there is no such
    // entry. Throws OperationError with the system's reason when the file system cannot say. On
    // POSIX this is one status call; where one listing gives every file's birth time (Windows),
    // the first question after a read lists the folder once, and a name that listing lacks (a
    // file hidden since, say) gets a status call of its own. The list's names stay as read.
    virtual std::optional<FileId> currentIdentity(const FolderHandle &folder, NativeFileName name)
        = 0;
    // Returns how many plain files the last read() left out because their names cannot be shown
    // as text.
    virtual int unshownCount() const = 0;
};
