#include "platform/FolderHandle.h"

#include "platform/FileListOrder.h"
#include "platform/FileNames.h"
#include "platform/win/FolderReader.h"
#include "platform/win/LongPaths.h"

PlainFiles listPlainFiles(const FolderHandle &folder)
{
    // Folders, hidden and system files are left out, as the shell's own file lists do. Names are
    // UTF-16 on both sides and kept as the listing gives them; one that the system's renames
    // refuse (made through another subsystem, say) is left out with the names that cannot be
    // shown, so that every listed name is a plain file name. The listing gives each file's
    // creation time: the read time is not needed.
    constexpr DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN
        | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    PlainFiles read;
    readFolder(
        folder, [&](const FILE_ID_BOTH_DIR_INFO &entry, const QString &name, quint64 volume) {
            if (entry.FileAttributes & skipped)
                return;
            if (!isPlainFileName(name)) {
                ++read.unshown;
                return;
            }
            const FileId identity = entryIdentity(entry, volume);
            read.names.append(name);
            read.identities.files.append(identity.file);
            read.identities.births.append(identity.birth);
        });
    read.identities.volume = folder.identity().volume;

    sortFileNames(read);
    return read;
}

std::optional<FileId> currentFileIdentity(const FolderHandle &folder, NativeFileName name)
{
    // The folder's handle keeps its path naming it (it cannot be renamed while open).
    const QString path = extendedLengthPath(folder.path()) + name.toString();
    const HANDLE file = CreateFileW(wide(path), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        throw OperationError(qt_error_string(int(error)));
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(file, &info);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok)
        throw OperationError(qt_error_string(int(error)));
    return handleIdentity(info);
}
