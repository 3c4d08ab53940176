#include "platform/PlainFileListing.h"

#include "platform/FileListOrder.h"
#include "platform/FolderReader_win.h"

QList<ListedFile> listPlainFiles(const FolderHandle &folder)
{

    // Folders, hidden and system files are left out, as the shell's own file lists do.
    constexpr DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN
        | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    QList<ListedFile> files;
    readFolder(
        folder, [&](const FILE_ID_BOTH_DIR_INFO &entry, const QString &name, quint64 volume) {
            if (!(entry.FileAttributes & skipped))
                files.append({ name, entryIdentity(entry, volume) });
        });

    sortFileNames(files);
    return files;
}
