#include "platform/NoReplaceRename.h"

#include "platform/FolderHandle.h"
#include "platform/WorkConfinement.h"

void NoReplaceRename::rename(
    const FolderHandle &folder, NativeFileName oldName, NativeFileName newName)
{
    renameNoReplace(folder, oldName, newName);
}

FileNameLimit NoReplaceRename::nameLimit(const FolderHandle &folder) const
{
    return fileNameLimit(folder);
}

void NoReplaceRename::confineWork(const FolderHandle &folder)
{
    confineThreadToFolder(folder);
}

void NoReplaceRename::syncFolder(const FolderHandle &folder)
{
    syncFolderEntries(folder);
}
