#include "platform/FileSystemQueries.h"

#include "platform/win/FolderReader.h"
#include "platform/win/LongPaths.h"

#include <QDir>

#include <windows.h>

using namespace Qt::StringLiterals;

bool folderWritable(const QString &folder)
{
    if (!folderExists(folder))
        return false;
    // Access control lists, virtualised folders and Wine make the rights a poor guide: only
    // creating a file tells. The file is hidden and goes when its handle is closed.
    const QString probe = extendedLengthPath(QDir::toNativeSeparators(
        QDir(folder).filePath(u".kestrin-write-test-%1"_s.arg(GetCurrentProcessId()))));
    const HANDLE file = CreateFileW(wide(probe), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

std::optional<FileId> pathIdentity(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Asking for attributes only opens any file or folder (a folder needs backup semantics); the
    // volume serial number and file ID are the same whichever drive letter or link reaches it.
    const QString native = extendedLengthPath(QDir::toNativeSeparators(path));
    const HANDLE file = CreateFileW(wide(native), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    FileId identity = handleIdentity(info);
    identity.birth = kUnknownBirth;
    return identity;
}
