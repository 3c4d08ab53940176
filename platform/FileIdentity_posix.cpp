#include "FileIdentity.h"

#include "FolderReader_posix.h"

#include <QList>
#include <QSet>

#include <sys/stat.h>

QHash<QString, FileId> folderIdentities(const QString &folder)
{
    QList<std::pair<QString, quint64>> entries;
    dev_t device = 0;
    readFolder(folder, [&](const dirent &entry, int folderFd) {
        // The entries of a folder are on its device; a mount point among them cannot be renamed.
        if (entries.isEmpty()) {
            struct stat folderStatus;
            if (fstat(folderFd, &folderStatus) != 0)
                throw folderError(folder, errno);
            device = folderStatus.st_dev;
        }
        entries.append({ QFile::decodeName(entry.d_name), quint64(entry.d_ino) });
    });

    // Names whose bytes are not valid text can decode to the text of another name; such a name
    // gets no identity at all rather than perhaps another file's.
    QHash<QString, FileId> identities;
    identities.reserve(entries.size());
    QSet<QString> ambiguous;
    for (const auto &[name, inode] : entries) {
        const qsizetype before = identities.size();
        identities.insert(name, FileId { quint64(device), inode, 0 });
        if (identities.size() == before)
            ambiguous.insert(name);
    }
    for (const QString &name : ambiguous)
        identities.remove(name);
    return identities;
}
