#include "platform/FolderFileList.h"

#include "platform/FolderHandle.h"
#include "platform/SameExistingPath.h"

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
}

FileId FolderFileList::currentIdentity(const FolderHandle &folder, int index) const
{
    const ListedFile &file = m_read.files.at(index);
    // Where the listing gives the birth time (Windows), it was read moments ago with the rest.
    if (file.birth != kUnknownBirth)
        return identity(index);
    return currentFileIdentity(folder, file.name);
}
