#pragma once

#include "platform/FileList.h"
#include "platform/PlainFileListing.h"

#include <QList>

// The file list over a real folder of the file system.
class FolderFileList final : public FileList {
public:
    void setPath(const QString &folder) override;
    void refresh() override;
    int count() const override { return static_cast<int>(m_files.size()); }
    QString name(int index) const override { return m_files.at(index).name; }
    FileId identity(int index) const override { return m_files.at(index).identity; }

private:
    QString m_folder;
    QList<ListedFile> m_files;
};
