#pragma once

#include <QString>
#include <QStringList>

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
};

// Lists the plain, visible files of a folder (no folders, hidden or special files, and no name
// that does not survive the round trip through the file-name encoding), ordered by name without
// regard to letter case, ties broken by the exact name. Throws OperationError on failure.
QStringList listPlainFiles(const QString &folder);

// The file list over a real folder of the file system.
class FolderFileList final : public FileList
{
public:
    void setPath(const QString &folder) override;
    void refresh() override;
    int count() const override { return static_cast<int>(m_names.size()); }
    QString name(int index) const override { return m_names.at(index); }

private:
    QString m_folder;
    QStringList m_names;
};
