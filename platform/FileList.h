#pragma once

#include "platform/FileIdentity.h"

#include <QString>

// The run's view of the work folder: the plain names of its files in a fixed order.
// Between two reads the list keeps the names it read, whatever has changed on disk since.
class FileList {
public:
    virtual ~FileList() = default;

    // Points the list at a folder and reads it; throws OperationError when it cannot be read.
    virtual void setPath(const QString &folder) = 0;
    // Reads the current folder again; throws OperationError when it cannot be read.
    virtual void refresh() = 0;
    virtual int count() const = 0;
    virtual QString name(int index) const = 0;
    // Which file entry index was when the list was read; a rename keeps it.
    virtual FileId identity(int index) const = 0;
};
