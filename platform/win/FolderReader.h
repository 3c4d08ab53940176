#pragma once

#include "platform/FileIdentity.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"

#include <QScopeGuard>
#include <QString>

#include <windows.h>

#include <vector>

// Calls visit(entry, name, volume) for every entry of the open folder, "." and ".." included:
// the directory listing with IDs gives each entry's attributes, file ID and creation time in
// batches, without opening the files; volume is the folder's serial number. Each call starts the
// listing afresh. Throws OperationError with the system's reason when the folder cannot be read
// to its end.
template <typename Visit> void readFolder(const FolderHandle &folder, Visit &&visit)
{
    // A handle of its own for each listing, of the handle's folder (not by its path): Wine keeps
    // what a handle's first listing found, and a restart there lists the same entries again.
    const HANDLE dir = ReOpenFile(reinterpret_cast<HANDLE>(folder.native()), FILE_LIST_DIRECTORY,
        FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_FLAG_BACKUP_SEMANTICS);
    if (dir == INVALID_HANDLE_VALUE)
        throw OperationError(qt_error_string(int(GetLastError())));
    const auto closeDir = qScopeGuard([dir] { CloseHandle(dir); });
    const quint64 volume = folder.identity().volume;
    std::vector<char> buffer(64 * 1024);
    FILE_INFO_BY_HANDLE_CLASS infoClass = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(dir, infoClass, buffer.data(), DWORD(buffer.size()))) {
        infoClass = FileIdBothDirectoryInfo;
        for (const char *at = buffer.data();;) {
            const auto &entry = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO *>(at);
            const QString name
                = QString::fromWCharArray(entry.FileName, entry.FileNameLength / sizeof(WCHAR));
            visit(entry, name, volume);
            if (entry.NextEntryOffset == 0)
                break;
            at += entry.NextEntryOffset;
        }
    }
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        throw OperationError(qt_error_string(int(error)));
}

// The identity of an entry as the directory listing gives it.
inline FileId entryIdentity(const FILE_ID_BOTH_DIR_INFO &entry, quint64 volume)
{
    return FileId { volume, quint64(entry.FileId.QuadPart), qint64(entry.CreationTime.QuadPart) };
}

// The identity of an open file or folder as its handle's information gives it.
inline FileId handleIdentity(const BY_HANDLE_FILE_INFORMATION &info)
{
    return FileId { quint64(info.dwVolumeSerialNumber),
        (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
        qint64((quint64(info.ftCreationTime.dwHighDateTime) << 32)
            | info.ftCreationTime.dwLowDateTime) };
}
