#pragma once

#include "platform/RenameService.h"

// Atomic rename of oldName to newName in the open folder that never replaces another file. The
// same name succeeds at once; a target that is the source itself under another letter case (a
// case-insensitive file system) is renamed.
void renameNoReplace(const FolderHandle &folder, NativeFileName oldName, NativeFileName newName);

// The rename service of the real file system.
class NoReplaceRename final : public RenameService {
public:
    void rename(
        const FolderHandle &folder, NativeFileName oldName, NativeFileName newName) override;
    FileNameLimit nameLimit(const FolderHandle &folder) const override;
    void confineWork(const FolderHandle &folder) override;
    void syncFolder(const FolderHandle &folder) override;
};
