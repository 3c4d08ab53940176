#pragma once

#include <QString>

// Renames a file inside one folder: folder + oldName becomes folder + newName (plain
// concatenation; the folder ends in the separator). Never replaces an existing file; throws
// OperationError with the reason when the rename does not happen.
class RenameService {
public:
    virtual ~RenameService() = default;
    virtual void rename(const QString &folder, const QString &oldName, const QString &newName) = 0;
};
