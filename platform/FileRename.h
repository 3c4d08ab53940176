#pragma once

#include <QString>

// Renames a file inside one folder: folder + oldName becomes folder + newName (plain
// concatenation; the folder ends in the separator). Never replaces an existing file; throws
// OperationError with the reason when the rename does not happen.
class RenameService
{
public:
    virtual ~RenameService() = default;
    virtual void rename(const QString &folder, const QString &oldName, const QString &newName) = 0;
};

// True when name can only name an entry of the folder it is joined to: not empty, not "." or
// "..", no separator or NUL (and on Windows none of the characters names cannot hold), and its
// text survives the round trip through the file-name encoding unchanged.
bool isPlainFileName(const QString &name);

// Atomic rename that never replaces another file. The same path succeeds at once; a target that
// is the source itself under another letter case (a case-insensitive file system) is renamed.
void renameNoReplace(const QString &from, const QString &to);

// The rename service of the real file system: checks both names, then renameNoReplace.
class NoReplaceRename final : public RenameService
{
public:
    void rename(const QString &folder, const QString &oldName, const QString &newName) override;
};
