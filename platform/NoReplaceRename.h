#pragma once

#include "platform/RenameService.h"

#include <QString>

// Atomic rename that never replaces another file. The same path succeeds at once; a target that
// is the source itself under another letter case (a case-insensitive file system) is renamed.
void renameNoReplace(const QString &from, const QString &to);

// The rename service of the real file system: checks both names, then renameNoReplace.
class NoReplaceRename final : public RenameService {
public:
    void rename(const QString &folder, const QString &oldName, const QString &newName) override;
};
