#include "platform/FolderFileList.h"

#include "platform/FileSystemQueries.h"
#include "platform/OperationError.h"

#include <QDir>
#include <QFileInfo>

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
        read.files.removeIf([&](const ListedFile &file) {
            return file.name.compare(own.fileName(), Qt::CaseInsensitive) == 0
                && sameExistingPath(QDir(folder.path()).filePath(file.name), ownFile);
        });
    }
    m_read = std::move(read);
    m_identitiesNow.reset();
}

std::optional<FileId> FolderFileList::currentIdentity(
    const FolderHandle &folder, const QString &name)
{
    if constexpr (kListingGivesBirthTimes) {
        if (!m_identitiesNow) {
            m_identitiesNow.emplace();
            try {
                const PlainFiles listed = listPlainFiles(folder);
                m_identitiesNow->files.reserve(listed.files.size());
                for (const ListedFile &file : listed.files)
                    m_identitiesNow->files.insert(file.name, file.identity(listed.volume));
            } catch (const OperationError &error) {
                m_identitiesNow->unreadable = error.reason();
            }
        }
        if (!m_identitiesNow->unreadable.isEmpty())
            throw OperationError(m_identitiesNow->unreadable);
        const auto listed = m_identitiesNow->files.constFind(name);
        if (listed != m_identitiesNow->files.cend())
            return *listed;
    }
    return currentFileIdentity(folder, name);
}
