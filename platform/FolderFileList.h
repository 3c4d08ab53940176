#pragma once

#include "platform/FileList.h"
#include "platform/PlainFileListing.h"

#include <QStringList>

// The file list over a real folder of the file system.
class FolderFileList final : public FileList {
public:
    // ownFiles are the program's own files (its executable and its settings file, as full
    // paths): when the listed folder is one of theirs, they are left out like hidden files, so
    // a run never renames the program itself.
    explicit FolderFileList(QStringList ownFiles = {});

    void read(const FolderHandle &folder) override;
    int count() const override { return static_cast<int>(m_read.files.size()); }
    QString name(int index) const override { return m_read.files.at(index).name; }
    FileId identity(int index) const override
    {
        const ListedFile &file = m_read.files.at(index);
        return FileId { m_read.volume, file.file, file.birth };
    }
    FileId currentIdentity(const FolderHandle &folder, int index) const override;
    FileId unlistedIdentity(const FolderHandle &folder, const QString &name) const override
    {
        return currentFileIdentity(folder, name);
    }
    qint64 readTime() const override { return m_read.readTime; }
    int unshownCount() const override { return m_read.unshown; }

private:
    QStringList m_ownFiles;
    PlainFiles m_read;
};
