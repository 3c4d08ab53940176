#pragma once

#include "platform/FileIdentity.h"

#include <QString>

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
    // Which file entry index was when the list was read; a rename keeps it.
    virtual FileId identity(int index) const = 0;
};
