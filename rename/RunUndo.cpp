#include "rename/RunUndo.h"

#include "platform/FileList.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/BatchRun.h"
#include "rename/RunMessages.h"

#include <QHash>
#include <QMap>

#include <optional>
#include <utility>

using namespace RunMessages;

namespace {

enum class PutBack { Done, Blocked, Refused };

// The folder as the undo's re-read of the list found it: which file each name holds. The new
// names of a record are all different, so the undo's own renames never change what another entry
// finds under its name.
struct FolderNow {
    QHash<QString, FileId> identities;
    QString unreadable; // the reason when the folder could not be read

    FolderNow(FileList &files, const FolderHandle &folder)
    {
        try {
            files.read(folder);
        } catch (const OperationError &error) {
            unreadable = error.reason();
            return;
        }
        const int count = files.count();
        identities.reserve(count);
        for (int i = 0; i < count; ++i)
            identities.insert(files.name(i), files.identity(i));
    }
};

// Renames one recorded file back, but only while the file under its new name is still the one
// the run renamed. A refused entry stays refused; a blocked one may go through on a later try.
PutBack putBack(const FolderHandle &folder, const LastRunRecord::Entry &entry,
    RenameService &renamer, const FolderNow &now, QString &reason)
{
    const auto found = now.identities.constFind(entry.newName);
    if (found == now.identities.cend())
        reason = now.unreadable.isEmpty() ? kMissingSinceRun : now.unreadable;
    else if (*found != entry.identity)
        reason = kReplacedSinceRun;
    if (!reason.isEmpty())
        return PutBack::Refused;
    // The folder was read when the undo started: a file another program swaps in during the undo
    // itself is not seen. No system call renames a name only while it names a given file.
    try {
        renamer.rename(folder, entry.newName, entry.oldName);
    } catch (const OperationError &error) {
        reason = error.reason();
        return PutBack::Blocked;
    }
    return PutBack::Done;
}

} // namespace

LastRunRecord recordCompletedRun(
    const RunState &state, const FileList &files, const FileId &folderIdentity)
{
    LastRunRecord record;
    record.workFolder = state.strWorkpath;
    record.folderIdentity = folderIdentity;
    const int count = files.count();
    record.entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString &oldName = state.arrOldname.at(i);
        const QString &newName = state.arrNewname.at(i);
        // A name the run left as it was has nothing to take back.
        if (oldName != newName)
            record.entries.append({ oldName, newName, files.identity(i) });
    }
    return record;
}

QList<NotPutBack> undoRun(const LastRunRecord &record, FileList &files, RenameService &renamer)
{
    std::optional<FolderHandle> folder;
    try {
        folder.emplace(record.workFolder);
    } catch (const OperationError &error) {
        throw OperationError(kUndoFolderUnreadable.arg(record.workFolder, error.reason()));
    }
    // Another folder moved or linked into the run's place holds other files, perhaps of the
    // same names: none of them is the run's to rename.
    if (folder->identity() != record.folderIdentity)
        throw OperationError(kUndoOtherFolder.arg(record.workFolder));

    const FolderNow now(files, *folder);
    QMap<qsizetype, QString> failed; // entry index → why it is not put back (yet)
    QList<qsizetype> blocked; // entries whose rename failed: worth another try
    const auto tryEntry = [&](qsizetype i) {
        QString reason;
        switch (putBack(*folder, record.entries.at(i), renamer, now, reason)) {
        case PutBack::Done:
            failed.remove(i);
            return true;
        case PutBack::Blocked:
            blocked.append(i);
            break;
        case PutBack::Refused:
            break;
        }
        failed.insert(i, reason);
        return false;
    };

    for (qsizetype i = 0; i < record.entries.size(); ++i)
        tryEntry(i);
    // A file put back frees its new name, which an earlier entry may be waiting for. Passes go on
    // while they put something back, so there are never more passes than blocked entries.
    bool progress = true;
    while (progress && !blocked.isEmpty()) {
        progress = false;
        for (const qsizetype i : std::exchange(blocked, {}))
            progress = tryEntry(i) || progress;
    }

    QList<NotPutBack> notPutBack;
    for (auto it = failed.cbegin(); it != failed.cend(); ++it) {
        const LastRunRecord::Entry &entry = record.entries.at(it.key());
        notPutBack.append({ entry.newName, entry.oldName, it.value() });
    }
    return notPutBack;
}
