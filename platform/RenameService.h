#pragma once

#include <QString>
#include <QtGlobal>

class FolderHandle;

// Renames a file inside one open folder, by its name relative to the folder's handle: oldName
// becomes newName there, whatever has been put under the folder's path since it was opened.
// Never replaces an existing file; throws OperationError with the reason when the rename does
// not happen. A run asks the name limit before its first rename, and gives no longer name.
class RenameService {
public:
    virtual ~RenameService() = default;
    virtual void rename(const FolderHandle &folder, const QString &oldName, const QString &newName)
        = 0;
    // The longest name, in fileNameLength's units, that the folder's file system holds: some
    // drivers lose the file at a longer name instead of refusing it.
    virtual qsizetype nameLimit(const FolderHandle &folder) const = 0;
};
