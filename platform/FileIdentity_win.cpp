#include "FileIdentity.h"

#include "OperationError.h"

#include <QDir>

#include <windows.h>

#include <vector>

namespace {

OperationError systemError(const QString &folder, DWORD error)
{
    return OperationError(QStringLiteral("%1: %2").arg(folder, qt_error_string(int(error))));
}

} // namespace

QHash<QString, FileId> folderIdentities(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    const HANDLE dir = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), FILE_LIST_DIRECTORY,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE)
        throw systemError(folder, GetLastError());
    BY_HANDLE_FILE_INFORMATION folderInfo;
    if (!GetFileInformationByHandle(dir, &folderInfo)) {
        const DWORD error = GetLastError();
        CloseHandle(dir);
        throw systemError(folder, error);
    }

    // The directory listing with IDs gives each entry's file ID and creation time in batches,
    // without opening the files.
    QHash<QString, FileId> identities;
    std::vector<char> buffer(64 * 1024);
    FILE_INFO_BY_HANDLE_CLASS infoClass = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(dir, infoClass, buffer.data(), DWORD(buffer.size()))) {
        infoClass = FileIdBothDirectoryInfo;
        for (const char *at = buffer.data();;) {
            const auto *entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO *>(at);
            const QString name = QString::fromWCharArray(entry->FileName, entry->FileNameLength / sizeof(WCHAR));
            identities.insert(name,
                FileId { quint64(folderInfo.dwVolumeSerialNumber), quint64(entry->FileId.QuadPart),
                    qint64(entry->CreationTime.QuadPart) });
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
    }
    const DWORD error = GetLastError();
    CloseHandle(dir);
    if (error != ERROR_NO_MORE_FILES)
        throw systemError(folder, error);
    return identities;
}
