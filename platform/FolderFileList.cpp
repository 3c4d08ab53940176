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
    QList<ListedFile> files = listPlainFiles(folder);
    // The program's own files are left out like hidden files: no run may rename the program or
    // its settings file.
    for (const QString &ownFile : m_ownFiles) {
        const QFileInfo own(ownFile);
        if (!sameExistingPath(own.absolutePath(), folder.path()))
            continue;
        // Only a name that could be the own file's is looked at closely: its letter case may
        // differ where the file system ignores it, which the comparison of the entries settles.
        files.removeIf([&](const ListedFile &file) {
            return file.name.compare(own.fileName(), Qt::CaseInsensitive) == 0
                && sameExistingPath(QDir(folder.path()).filePath(file.name), ownFile);
        });
    }
    m_files = std::move(files);
}
