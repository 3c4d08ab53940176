#include "platform/NoReplaceRename.h"

#include "platform/OperationError.h"

#include <QDir>

#include <windows.h>

void renameNoReplace(const QString &from, const QString &to)
{
    if (from == to)
        return;
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists; a case-only
    // change of the same file is allowed by the file system itself.
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
            reinterpret_cast<const wchar_t *>(target.utf16()), 0))
        throw OperationError(qt_error_string(int(GetLastError())));
}
