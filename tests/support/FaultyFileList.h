#pragma once

#include "platform/FolderFileList.h"
#include "platform/OperationError.h"

#include <QHash>

// The real file list of a folder, with the faults of file systems that a test turns on: a folder
// whose entries cannot be looked up (gone unreadable), no inode numbers that can be trusted, an
// inode number given again to a new file, a file of another volume, no birth times.
class FaultyFileList final : public FileList {
public:
    void read(const FolderHandle &folder) override { m_real.read(folder); }
    int count() const override { return m_real.count(); }
    FileNamePool names() const override { return m_real.names(); }
    FileIdentities identities() const override
    {
        FileIdentities identities = m_real.identities();
        if (noBirthTimes)
            identities.births.clear();
        const FileNamePool names = m_real.names();
        for (qsizetype i = 0; i < identities.files.size(); ++i)
            identities.files.set(i, faulty(names.name(i), identities.at(i)).file);
        return identities;
    }
    std::optional<FileId> currentIdentity(const FolderHandle &folder, NativeFileName name) override
    {
        if (failLookups)
            throw OperationError(QStringLiteral("Permission denied"));
        const std::optional<FileId> identity = m_real.currentIdentity(folder, name);
        return identity ? std::optional(faulty(name.toString(), *identity)) : std::nullopt;
    }
    int unshownCount() const override { return m_real.unshownCount(); }

    bool failLookups = false;
    bool noInodes = false; // every entry reported without an inode number
    bool noBirthTimes = false; // no birth time reported, as on file systems that keep none
    QHash<QString, quint64> reportedInode; // name → the inode number reported for it
    QHash<QString, quint64> reportedVolume; // name → the volume its lookup reports

private:
    FileId faulty(const QString &name, FileId identity) const
    {
        // Neither the read (which gives it on Windows) nor a status call reports it.
        if (noBirthTimes)
            identity.birth = kUnknownBirth;
        if (noInodes)
            identity.file = 0;
        else
            identity.file = reportedInode.value(name, identity.file);
        identity.volume = reportedVolume.value(name, identity.volume);
        return identity;
    }

    FolderFileList m_real;
};
