#include "platform/FolderHandle.h"

#include "platform/FileNames.h"
#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"
#include "platform/win/FolderReader.h"
#include "platform/win/LongPaths.h"

#include <QDir>

#include <windows.h>

#include <limits>

namespace {

// Wine gives a folder's last change as its creation time, so every rename inside it would make it
// look like another folder; under Wine the volume and file index alone identify the folder.
// Windows keeps a folder's creation time.
bool creationTimeFollowsChanges()
{
    static const bool wine
        = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

} // namespace

FolderHandle::FolderHandle(const QString &path)
    : m_path(withTrailingSeparator(QDir::toNativeSeparators(path)))
{
    if (path.isEmpty())
        throw OperationError(PlatformMessages::kNoWorkFolder);
    // No FILE_SHARE_DELETE: while the handle is open nobody can delete or rename the folder, so
    // its path, which the renames take, keeps naming this folder.
    const QString native = extendedLengthPath(QDir::toNativeSeparators(path));
    const HANDLE folder = CreateFileW(wide(native), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
        nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        throw OperationError(qt_error_string(int(GetLastError())));
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(folder, &info)
        || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const DWORD error = GetLastError();
        CloseHandle(folder);
        throw OperationError(
            qt_error_string(int(error == ERROR_SUCCESS ? ERROR_DIRECTORY : error)));
    }
    m_native = reinterpret_cast<qintptr>(folder);
    m_identity = handleIdentity(info);
    if (creationTimeFollowsChanges())
        m_identity.birth = kUnknownBirth;
}

FolderHandle::~FolderHandle()
{
    CloseHandle(reinterpret_cast<HANDLE>(m_native));
}

FileNameLimit fileNameLimit(const FolderHandle &folder)
{
    // The volume's maximum component length, in UTF-16 units (255 on NTFS and FAT's long names).
    DWORD limit = 0;
    if (!GetVolumeInformationByHandleW(reinterpret_cast<HANDLE>(folder.native()), nullptr, 0,
            nullptr, &limit, nullptr, nullptr, 0)
        || limit == 0)
        return FileNameLimit { std::numeric_limits<qsizetype>::max(), true };
    return FileNameLimit { qsizetype(limit), true };
}

void syncFolderEntries(const FolderHandle &folder)
{
    // FlushFileBuffers takes a handle with the right to write, and the folder's own handle only
    // lists: a second handle to the same folder is opened from it with the right to add files,
    // which whoever renames files in the folder holds, so no elevation is needed.
    const HANDLE writable = ReOpenFile(reinterpret_cast<HANDLE>(folder.native()), FILE_ADD_FILE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_FLAG_BACKUP_SEMANTICS);
    if (writable == INVALID_HANDLE_VALUE)
        throw OperationError(qt_error_string(int(GetLastError())));
    const bool flushed = FlushFileBuffers(writable);
    const DWORD error = GetLastError();
    CloseHandle(writable);
    if (!flushed)
        throw OperationError(qt_error_string(int(error)));
}
