#include "platform/NoReplaceRename.h"

#include "platform/FolderHandle.h"

#include "platform/OperationError.h"
#include "platform/win/LongPaths.h"

#include <windows.h>

namespace {

// Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
bool move(const QString &from, const QString &to)
{
    return MoveFileExW(wide(from), wide(to), 0);
}

[[noreturn]] void throwError(DWORD error)
{
    throw OperationError(qt_error_string(int(error)));
}

// The name of the file as its folder stores it, whatever letter case path spells it in.
QString storedName(const QString &path)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide(path), &found);
    if (search == INVALID_HANDLE_VALUE)
        return QString();
    FindClose(search);
    return QString::fromWCharArray(found.cFileName);
}

// Renames through a temporary name in the same folder that no file holds, so that the file
// system sees two moves to free names; a failed second move puts the file back.
void renameThroughTemporaryName(const QString &from, const QString &to)
{
    for (int attempt = 0;; ++attempt) {
        const QString temporary = to + QStringLiteral(".kestrin~") + QString::number(attempt);
        if (!move(from, temporary)) {
            const DWORD error = GetLastError();
            if ((error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) && attempt < 100)
                continue;
            throwError(error);
        }
        if (move(temporary, to))
            return;
        const DWORD error = GetLastError();
        move(temporary, from);
        throwError(error);
    }
}

} // namespace

void renameNoReplace(const FolderHandle &folder, NativeFileName oldNative, NativeFileName newNative)
{
    if (oldNative == newNative)
        return;
    const QString oldName = oldNative.toString();
    const QString newName = newNative.toString();
    // The open handle keeps the folder from being renamed or deleted, so its path still names it.
    const QString folderPath = extendedLengthPath(folder.path());
    const QString source = folderPath + oldName;
    const QString target = folderPath + newName;
    if (!move(source, target))
        throwError(GetLastError());

    // A move between two spellings of one name (letter case only) can report success and keep
    // the old spelling, as Wine's does; Windows' own renames the file. Reported as done, it would
    // be a rename that changed nothing, so the stored name is checked and, where the move did not
    // change it, the temporary name does.
    const bool caseOnly = oldName.compare(newName, Qt::CaseInsensitive) == 0
        || oldName.toUpper() == newName.toUpper();
    if (caseOnly && storedName(target) != newName)
        renameThroughTemporaryName(source, target);
}
