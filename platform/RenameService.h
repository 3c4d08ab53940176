#pragma once

#include "platform/FileNameLimit.h"
#include "platform/FileNamePool.h"

#include <QString>
#include <QtGlobal>

class FolderHandle;

// Renames a file inside one open folder, by its name relative to the folder's handle: oldName
// becomes newName there, whatever has been put under the folder's path since it was opened.
// Never replaces an existing file; throws OperationError with the reason when the rename does
// not happen. Both names are plain file names that the list shows: the old one as listed, a new
// one held to the rule for new names (isNewFileName, FileNames.h) when it was made. A run asks the
// name limit before its first rename, and gives no longer name.
class RenameService {
public:
    virtual ~RenameService() = default;
    virtual void rename(const FolderHandle &folder, NativeFileName oldName, NativeFileName newName)
        = 0;
    // The longest name that the folder's file system holds: some drivers lose the file at a
    // longer name instead of refusing it.
    virtual FileNameLimit nameLimit(const FolderHandle &folder) const = 0;
    // Called on the thread that does a click's work once it has opened folder, before its first
    // rename: the work renames only there. The real service confines the thread to folder where
    // the system can (confineThreadToFolder).
    virtual void confineWork(const FolderHandle &folder) = 0;
    // Returns once the renames made in folder are on disk, so that a loss of power loses none of
    // them; throws OperationError with the reason when the system cannot confirm it.
    virtual void syncFolder(const FolderHandle &folder) = 0;
};
