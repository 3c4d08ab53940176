#include "platform/NoReplaceRename.h"

#include "platform/FileNames.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

void NoReplaceRename::rename(
    const FolderHandle &folder, const QString &oldName, const QString &newName)
{
    // Through pointers: a list of the names themselves would copy both at every rename.
    for (const QString *name : { &oldName, &newName }) {
        if (!isPlainFileName(*name))
            throw OperationError(PlatformMessages::kNotAFileName.arg(*name));
        // A file renamed to a name the list does not show would vanish from the program.
        if (!isShownFileName(*name))
            throw OperationError(PlatformMessages::kHiddenName.arg(*name));
    }
    renameNoReplace(folder, oldName, newName);
}

qsizetype NoReplaceRename::nameLimit(const FolderHandle &folder) const
{
    return fileNameLimit(folder);
}
