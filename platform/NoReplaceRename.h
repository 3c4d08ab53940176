#pragma once

#include "platform/RenameService.h"

#include <QString>

// Atomic rename of oldName to newName in the open folder that never replaces another file. The
// same name succeeds at once; a target that is the source itself under another letter case (a
// case-insensitive file system) is renamed.
void renameNoReplace(const FolderHandle &folder, const QString &oldName, const QString &newName);

// The rename service of the real file system: checks both names, then renameNoReplace.
class NoReplaceRename final : public RenameService {
public:
    void rename(
        const FolderHandle &folder, const QString &oldName, const QString &newName) override;
    qsizetype nameLimit(const FolderHandle &folder) const override;
};
