#include "FileList.h"

#include "FileListOrder.h"
#include "OperationError.h"

#include <QDir>

#include <windows.h>

namespace {

OperationError systemError(const QString &folder, DWORD error)
{
    return OperationError(QStringLiteral("%1: %2").arg(folder, qt_error_string(int(error))));
}

} // namespace

QStringList listPlainFiles(const QString &folder)
{
    if (folder.isEmpty())
        throw OperationError(QStringLiteral("作業フォルダが指定されていません"));

    const QString pattern = QDir::toNativeSeparators(folder) + u"\\*";
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW(reinterpret_cast<const wchar_t *>(pattern.utf16()),
        FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        throw systemError(folder, GetLastError());

    // Folders, hidden and system files are left out, as the shell's own file lists do.
    constexpr DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN
        | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    QStringList names;
    do {
        if (entry.dwFileAttributes & skipped)
            continue;
        names.append(QString::fromWCharArray(entry.cFileName));
    } while (FindNextFileW(find, &entry));
    const DWORD readError = GetLastError();
    FindClose(find);
    if (readError != ERROR_NO_MORE_FILES)
        throw systemError(folder, readError);

    sortFileNames(names);
    return names;
}
