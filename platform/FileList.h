#pragma once

#include "FileIdentity.h"

#include <QList>
#include <QString>

// The run's view of the work folder: the plain names of its files in a fixed order.
// Between two reads the list keeps the names it read, whatever has changed on disk since.
class FileList
{
public:
    virtual ~FileList() = default;

    // Points the list at a folder and reads it; throws OperationError when it cannot be read.
    virtual void setPath(const QString &folder) = 0;
    // Reads the current folder again; throws OperationError when it cannot be read.
    virtual void refresh() = 0;
    virtual int count() const = 0;
    virtual QString name(int index) const = 0;
    // Which file entry index was when the list was read; a rename keeps it.
    virtual FileId identity(int index) const = 0;
};

// A plain file of a folder as the list holds it: its name and which file it is.
struct ListedFile
{
    QString name;
    FileId identity;
};

// Lists the plain, visible files of a folder (no folders, hidden or special files, and no name
// that does not survive the round trip through the file-name encoding), ordered by name without
// regard to letter case, ties broken by the exact name. Throws OperationError on failure.
QList<ListedFile> listPlainFiles(const QString &folder);

// The file list over a real folder of the file system.
class FolderFileList final : public FileList
{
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
