#include "platform/FolderFileList.h"

#include "platform/FileSystemQueries.h"
#include "platform/OperationError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The read without its file at index.
PlainFiles withoutFile(PlainFiles read, qsizetype index)
{
    PlainFiles kept;
    for (qsizetype i = 0; i < read.names.count(); ++i) {
        if (i == index)
            continue;
        kept.names.append(read.names.at(i));
        kept.files.append(read.files.at(i));
        if (!read.births.isEmpty())
            kept.births.append(read.births.at(i));
    }
    kept.volume = read.volume;
    kept.unshown = read.unshown;
    return kept;
}

} // namespace

FolderFileList::FolderFileList(QStringList ownFiles)
    : m_ownFiles(std::move(ownFiles))
{
}

void FolderFileList::read(const FolderHandle &folder)
{
    PlainFiles read = listPlainFiles(folder);
    // The program's own files are left out like hidden files: no run may rename the program or
    // its settings file.
    for (const QString &ownFile : m_ownFiles) {
        const QFileInfo own(ownFile);
        if (!sameExistingPath(own.absolutePath(), folder.path()))
            continue;
        // Only a name that could be the own file's is looked at closely: its letter case may
        // differ where the file system ignores it, which the comparison of the entries settles.
        for (qsizetype i = read.names.count() - 1; i >= 0; --i) {
            const QString name = read.names.name(i);
            if (name.compare(own.fileName(), Qt::CaseInsensitive) == 0
                && sameExistingPath(QDir(folder.path()).filePath(name), ownFile))
                read = withoutFile(std::move(read), i);
        }
    }
    m_read = std::move(read);
    m_identitiesNow.reset();
}

std::optional<FileId> FolderFileList::currentIdentity(
    const FolderHandle &folder, NativeFileName name)
{
    if constexpr (kListingGivesBirthTimes) {
        if (!m_identitiesNow) {
            m_identitiesNow.emplace();
            try {
                const PlainFiles listed = listPlainFiles(folder);
                const FileIdentities identities = listed.identities();
                m_identitiesNow->files.reserve(listed.files.size());
                for (qsizetype i = 0; i < listed.names.count(); ++i)
                    m_identitiesNow->files.insert(listed.names.name(i), identities.at(i));
            } catch (const OperationError &error) {
                m_identitiesNow->unreadable = error.reason();
            }
        }
        if (!m_identitiesNow->unreadable.isEmpty())
            throw OperationError(m_identitiesNow->unreadable);
        const auto listed = m_identitiesNow->files.constFind(name.toString());
        if (listed != m_identitiesNow->files.cend())
            return *listed;
    }
    return currentFileIdentity(folder, name);
}
