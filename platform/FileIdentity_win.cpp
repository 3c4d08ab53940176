#include "FileIdentity.h"

#include "OperationError.h"

#include <QDir>

#include <windows.h>

FileId fileIdentity(const QString &path)
{
    // Only the attributes are read; sharing everything leaves the file free for others, and the
    // reparse flag makes a link answer for itself.
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw OperationError(qt_error_string(int(GetLastError())));
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(handle, &info);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!read)
        throw OperationError(qt_error_string(int(error)));
    FileId id;
    id.volume = info.dwVolumeSerialNumber;
    id.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.birth = qint64((quint64(info.ftCreationTime.dwHighDateTime) << 32)
        | info.ftCreationTime.dwLowDateTime);
    return id;
}
