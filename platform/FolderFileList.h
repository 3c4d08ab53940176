#pragma once

#include "platform/FileList.h"
#include "platform/FolderHandle.h"

#include <QStringList>

#include <optional>
#include <unordered_map>

// The file list over a real folder of the file system.
class FolderFileList final : public FileList {
public:
    // ownFiles are the program's own files (its executable, its settings file and the files
    // installed with it, as full paths): when the listed folder is one of theirs (the same folder
    // by identity, whatever path reaches it), they are left out like hidden files, so a run never
    // renames the program itself.
    explicit FolderFileList(QStringList ownFiles = {});

    void read(const FolderHandle &folder) override;
    int count() const override { return static_cast<int>(m_read.names.count()); }
    FileNamePool names() const override { return m_read.names; }
    FileIdentities identities() const override { return m_read.identities; }
    std::optional<FileId> currentIdentity(const FolderHandle &folder, NativeFileName name) override;
    int unshownCount() const override { return m_read.unshown; }

private:
    // The names of the own files that lie in the open folder.
    QStringList ownNamesIn(const FolderHandle &folder) const;
    // The index in names of the entry that ownName reaches in the open folder, if listed.
    static std::optional<qsizetype> ownEntry(
        const FolderHandle &folder, const FileNamePool &names, const QString &ownName);

    // The identities of a fresh listing, where that gives birth times: name → which file, in a
    // table whose inserts throw when memory runs short (QHash's end the process).
    struct ListedIdentities {
        std::unordered_map<QString, FileId> files;
        QString unreadable; // the reason, when the folder could not be listed
    };

    QStringList m_ownFiles;
    PlainFiles m_read;
    std::optional<ListedIdentities> m_identitiesNow; // listed at the first question after a read
};
