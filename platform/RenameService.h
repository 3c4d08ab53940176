#pragma once

#include <QString>

class FolderHandle;

// Renames a file inside one open folder, by its name relative to the folder's handle: oldName
// becomes newName there, whatever has been put under the folder's path since it was opened.
// Never replaces an existing file; throws OperationError with the reason when the rename does
// not happen.
class RenameService {
public:
    virtual ~RenameService() = default;
    virtual void rename(const FolderHandle &folder, const QString &oldName, const QString &newName)
        = 0;
};
