#pragma once

#include "platform/FileIdentity.h"
#include "platform/OperationError.h"

#include <QDir>
#include <QString>

#include <windows.h>

#include <vector>

// The folder and the system's reason, as a failure to read it reports them.
inline OperationError folderError(const QString &folder, DWORD error)
{
    return OperationError(QStringLiteral("%1: %2").arg(folder, qt_error_string(int(error))));
}

// Calls visit(entry, name, volume) for every entry of folder, "." and ".." included: the
// directory listing with IDs gives each entry's attributes, file ID and creation time in batches,
// without opening the files; volume is the folder's serial number. Throws OperationError with the
// system's reason when the folder cannot be opened or read to its end.
template <typename Visit> void readFolder(const QString &folder, Visit &&visit)
{
    const QString native = QDir::toNativeSeparators(folder);
    const HANDLE dir = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()),
        FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE)
        throw folderError(folder, GetLastError());
    DWORD error = ERROR_NO_MORE_FILES;
    try {
        BY_HANDLE_FILE_INFORMATION folderInfo;
        if (!GetFileInformationByHandle(dir, &folderInfo))
            throw folderError(folder, GetLastError());
        std::vector<char> buffer(64 * 1024);
        FILE_INFO_BY_HANDLE_CLASS infoClass = FileIdBothDirectoryRestartInfo;
        while (GetFileInformationByHandleEx(dir, infoClass, buffer.data(), DWORD(buffer.size()))) {
            infoClass = FileIdBothDirectoryInfo;
            for (const char *at = buffer.data();;) {
                const auto &entry = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO *>(at);
                const QString name
                    = QString::fromWCharArray(entry.FileName, entry.FileNameLength / sizeof(WCHAR));
                visit(entry, name, quint64(folderInfo.dwVolumeSerialNumber));
                if (entry.NextEntryOffset == 0)
                    break;
                at += entry.NextEntryOffset;
            }
        }
        error = GetLastError();
    } catch (...) {
        CloseHandle(dir);
        throw;
    }
    CloseHandle(dir);
    if (error != ERROR_NO_MORE_FILES)
        throw folderError(folder, error);
}

// The identity of an entry as the directory listing gives it.
inline FileId entryIdentity(const FILE_ID_BOTH_DIR_INFO &entry, quint64 volume)
{
    return FileId { volume, quint64(entry.FileId.QuadPart), qint64(entry.CreationTime.QuadPart) };
}
