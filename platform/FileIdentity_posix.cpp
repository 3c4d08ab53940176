#include "platform/FileIdentity.h"

#include "platform/FolderReader_posix.h"

#include <QList>
#include <QSet>

QHash<QString, FileId> folderIdentities(const QString &folder)
{
    QList<std::pair<QString, FileId>> entries;
    readFolder(folder, [&](const dirent &entry, int, dev_t device) {
        entries.append({ QFile::decodeName(entry.d_name),
            FileId { quint64(device), quint64(entry.d_ino), 0 } });
    });

    // Names whose bytes are not valid text can decode to the text of another name; such a name
    // gets no identity at all rather than perhaps another file's.
    QHash<QString, FileId> identities;
    identities.reserve(entries.size());
    QSet<QString> ambiguous;
    for (const auto &[name, identity] : entries) {
        const qsizetype before = identities.size();
        identities.insert(name, identity);
        if (identities.size() == before)
            ambiguous.insert(name);
    }
    for (const QString &name : ambiguous)
        identities.remove(name);
    return identities;
}
