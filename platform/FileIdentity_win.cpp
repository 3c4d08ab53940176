#include "platform/FileIdentity.h"

#include "platform/FolderReader_win.h"

QHash<QString, FileId> folderIdentities(const QString &folder)
{
    QHash<QString, FileId> identities;
    readFolder(
        folder, [&](const FILE_ID_BOTH_DIR_INFO &entry, const QString &name, quint64 volume) {
            identities.insert(name, entryIdentity(entry, volume));
        });
    return identities;
}
