#include "platform/FolderFileList.h"

#include "platform/FileSystemQueries.h"
#include "platform/OperationError.h"

#include <QFileInfo>

#include <new>

namespace {

// The read without its file at index.
PlainFiles withoutFile(PlainFiles read, qsizetype index)
{
    PlainFiles kept;
    for (qsizetype i = 0; i < read.names.count(); ++i) {
        if (i == index)
            continue;
        kept.names.append(read.names.at(i));
        kept.identities.files.append(read.identities.files.at(i));
        if (!read.identities.births.isEmpty())
            kept.identities.births.append(read.identities.births.at(i));
    }
    kept.identities.volume = read.identities.volume;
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
    // its settings file, whatever path reaches their folder.
    for (const QString &ownName : ownNamesIn(folder)) {
        const std::optional<qsizetype> own = ownEntry(folder, read.names, ownName);
        if (own)
            read = withoutFile(std::move(read), *own);
    }
    m_read = std::move(read);
    m_identitiesNow.reset();
}

QStringList FolderFileList::ownNamesIn(const FolderHandle &folder) const
{
    // The folder is compared by identity, each of the own files' folders looked at once.
    QHash<QString, bool> isThisFolder;
    QStringList names;
    for (const QString &ownFile : m_ownFiles) {
        const QFileInfo own(ownFile);
        const QString ownFolder = own.absolutePath();
        auto known = isThisFolder.constFind(ownFolder);
        if (known == isThisFolder.cend()) {
            const std::optional<FileId> identity = pathIdentity(ownFolder);
            known = isThisFolder.insert(
                ownFolder, identity && sameVolumeAndFile(*identity, folder.identity()));
        }
        if (*known)
            names.append(own.fileName());
    }
    return names;
}

std::optional<qsizetype> FolderFileList::ownEntry(
    const FolderHandle &folder, const FileNamePool &names, const QString &ownName)
{
    // The entry of the exact name is the own file. Where only another letter case is listed, it
    // is the own file if the file system finds an entry by the own name: then it folds case.
    std::optional<qsizetype> variant;
    for (qsizetype i = 0; i < names.count(); ++i) {
        const QString name = names.name(i);
        if (name == ownName)
            return i;
        if (!variant && name.compare(ownName, Qt::CaseInsensitive) == 0)
            variant = i;
    }
    if (!variant)
        return std::nullopt;
    FileNamePool own;
    own.append(QStringView(ownName));
    try {
        return currentFileIdentity(folder, own.at(0)) ? variant : std::nullopt;
    } catch (const OperationError &) {
        return variant; // where the system cannot say, the file is left alone
    }
}

std::optional<FileId> FolderFileList::currentIdentity(
    const FolderHandle &folder, NativeFileName name)
{
    if constexpr (kListingGivesBirthTimes) {
        if (!m_identitiesNow) {
            m_identitiesNow.emplace();
            try {
                const PlainFiles listed = listPlainFiles(folder);
                const FileIdentities &identities = listed.identities;
                m_identitiesNow->files.reserve(listed.names.count());
                for (qsizetype i = 0; i < listed.names.count(); ++i)
                    m_identitiesNow->files.emplace(listed.names.name(i), identities.at(i));
            } catch (const OperationError &error) {
                m_identitiesNow->unreadable = error.reason();
            } catch (const std::bad_alloc &) {
                // Listed again at the next question rather than half.
                m_identitiesNow.reset();
                throw;
            }
        }
        if (!m_identitiesNow->unreadable.isEmpty())
            throw OperationError(m_identitiesNow->unreadable);
        const auto listed = m_identitiesNow->files.find(name.toString());
        if (listed != m_identitiesNow->files.end())
            return listed->second;
    }
    return currentFileIdentity(folder, name);
}
