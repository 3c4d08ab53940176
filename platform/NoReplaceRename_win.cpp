#include "platform/NoReplaceRename.h"

#include "platform/FolderHandle.h"

#include "platform/OperationError.h"

#include <windows.h>

void renameNoReplace(const FolderHandle &folder, const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return;
    // The open handle keeps the folder from being renamed or deleted, so its path still names it.
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists; a case-only
    // change of the same file is allowed by the file system itself.
    const QString source = folder.path() + oldName;
    const QString target = folder.path() + newName;
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
            reinterpret_cast<const wchar_t *>(target.utf16()), 0))
        throw OperationError(qt_error_string(int(GetLastError())));
}
