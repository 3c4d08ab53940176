#include "platform/NoReplaceRename.h"

#include "platform/FileNames.h"
#include "platform/FolderHandle.h"
#include "platform/PlatformMessages.h"

QString newNameRefusal(const QString &name)
{
    if (!isPlainFileName(name))
        return PlatformMessages::kNotAFileName.arg(name);
    if (!isShownFileName(name))
        return PlatformMessages::kHiddenName.arg(name);
    return QString();
}

void NoReplaceRename::rename(
    const FolderHandle &folder, NativeFileName oldName, NativeFileName newName)
{
    renameNoReplace(folder, oldName, newName);
}

FileNameLimit NoReplaceRename::nameLimit(const FolderHandle &folder) const
{
    return fileNameLimit(folder);
}
