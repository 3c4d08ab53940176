#include "rename/RunUndo.h"

#include "platform/FileList.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/BatchRun.h"
#include "rename/RunMessages.h"
#include "rename/WorkProgress.h"

#include <QHash>

#include <optional>

using namespace RunMessages;

namespace {

// Whether the file under an entry's new name is the one the run renamed there.
enum class Sameness { Same, Other, CannotTell };

// now is the file under the new name as the file system reports it at the undo.
Sameness sameFile(const LastRunRecord &record, const FileId &recorded, const FileId &now)
{
    if (recorded.file == 0 || now.file == 0)
        return Sameness::CannotTell; // the file system gives no inode number to go by
    if (now.volume != recorded.volume || now.file != recorded.file)
        return Sameness::Other;
    // Where the listing gives the birth time, the run recorded it too (Windows).
    if (recorded.birth != kUnknownBirth)
        return now.birth == recorded.birth ? Sameness::Same : Sameness::Other;
    // The number may have been given to a new file once the run's was gone (at once, on ext4):
    // only the birth time tells the two apart.
    if (now.birth == kUnknownBirth)
        return Sameness::CannotTell;
    return now.birth <= record.readTime ? Sameness::Same : Sameness::Other;
}

// One undo: the folder as its re-read of the list found it, and where each entry stands. The new
// names of a record are all different, so the undo's own renames never change what another entry
// finds under its name.
class Undo {
public:
    Undo(const LastRunRecord &record, const FolderHandle &folder, FileList &files,
        RenameService &renamer, RunView &view)
        : m_record(record)
        , m_folder(folder)
        , m_files(files)
        , m_renamer(renamer)
        , m_shown(view, int(record.entries.size()))
        , m_states(record.entries.size(), State::Waiting)
        , m_listIndex(record.entries.size(), -1)
        , m_waiter(record.entries.size(), -1)
    {
        try {
            m_files.read(m_folder);
        } catch (const OperationError &error) {
            m_unreadable = error.reason();
        }
        const int count = m_unreadable.isEmpty() ? m_files.count() : 0;
        QHash<QString, int> listed; // name → its index in the re-read list
        listed.reserve(count);
        for (int i = 0; i < count; ++i)
            listed.insert(m_files.name(i), i);

        // Which entry's new name each listed name is. An entry whose old name is listed as
        // another entry's new name waits for that entry; the run gave each new name while it was
        // free, so these are chains, never cycles.
        QList<int> entryAt(count, -1);
        for (int i = 0; i < int(record.entries.size()); ++i) {
            m_listIndex[i] = listed.value(record.newName(i), -1);
            if (m_listIndex[i] >= 0)
                entryAt[m_listIndex[i]] = i;
        }
        for (int i = 0; i < int(record.entries.size()); ++i) {
            const int holding = listed.value(record.oldName(i), -1);
            if (holding >= 0 && entryAt[holding] >= 0)
                m_waiter[entryAt[holding]] = i;
        }
    }

    QList<NotPutBack> run()
    {
        const qsizetype count = m_record.entries.size();
        QList<bool> waits(count, false);
        for (qsizetype i = 0; i < count; ++i) {
            if (m_waiter[i] >= 0)
                waits[m_waiter[i]] = true;
        }
        // In list order, except that an entry waiting for another goes right after that one.
        for (qsizetype i = 0; i < count; ++i) {
            if (!waits[i])
                tryChainFrom(i);
        }
        // Only a record that is not a completed run's could leave entries waiting in a cycle.
        for (qsizetype i = 0; i < count; ++i) {
            if (m_states[i] == State::Waiting)
                tryChainFrom(i);
        }
        // A rename that failed may go through now that other files are back; passes go on while
        // they put something back, so there are never more passes than failed entries.
        for (bool progress = true; progress;) {
            progress = false;
            for (qsizetype i = 0; i < count; ++i) {
                if (m_states[i] == State::Failed)
                    progress = tryChainFrom(i) || progress;
            }
        }

        QList<NotPutBack> notPutBack;
        for (qsizetype i = 0; i < count; ++i) {
            if (m_states[i] != State::Done) {
                notPutBack.append({ m_record.newName(i), m_record.oldName(i), m_reasons.value(i) });
            }
        }
        return notPutBack;
    }

private:
    enum class State { Waiting, Done, Failed, Refused };

    // Tries entry i, then each entry that waits for the name the one before it has freed, for as
    // long as they go through. True when entry i was put back.
    bool tryChainFrom(qsizetype i)
    {
        const bool first = tryEntry(i);
        for (qsizetype next = m_waiter[i];
             next >= 0 && m_states[next] != State::Done && m_states[next] != State::Refused;
             next = m_waiter[next]) {
            if (!tryEntry(next))
                break;
        }
        return first;
    }

    // Renames one recorded file back, but only while the file under its new name is still the
    // one the run renamed. A refused entry stays refused; a failed one may go through later.
    bool tryEntry(qsizetype i)
    {
        if (m_states[i] == State::Waiting)
            m_shown.advance(m_tried++);
        const QString &newName = m_record.newName(i);
        const QString &oldName = m_record.oldName(i);
        if (!m_unreadable.isEmpty())
            return refuse(i, m_unreadable);
        const FileId recorded = m_record.identity(i);
        FileId now;
        try {
            now = currentIdentity(i, recorded);
        } catch (const OperationError &) {
            return refuse(i, kMissingSinceRun); // the name holds no entry any more
        }
        switch (sameFile(m_record, recorded, now)) {
        case Sameness::Same:
            break;
        case Sameness::Other:
            return refuse(i, kReplacedSinceRun);
        case Sameness::CannotTell:
            return refuse(i, kCannotTellSinceRun);
        }
        // The folder was read when the undo started: a file another program swaps in during the
        // undo itself is not seen. No system call renames a name only while it names a given file.
        try {
            m_renamer.rename(m_folder, newName, oldName);
        } catch (const OperationError &error) {
            m_states[i] = State::Failed;
            m_reasons.insert(i, error.reason());
            return false;
        }
        m_states[i] = State::Done;
        return true;
    }

    // The file under entry i's new name now. A name the list holds is checked against the list
    // first, which costs no call where it already tells another file; a name it does not hold may
    // still hold the run's file, hidden since the run, say.
    FileId currentIdentity(qsizetype i, const FileId &recorded) const
    {
        const int index = m_listIndex[i];
        if (index < 0)
            return m_files.unlistedIdentity(m_folder, m_record.newName(i));
        const FileId listed = m_files.identity(index);
        if (listed.file != recorded.file || listed.volume != recorded.volume)
            return listed;
        return m_files.currentIdentity(m_folder, index);
    }

    bool refuse(qsizetype i, const QString &reason)
    {
        m_states[i] = State::Refused;
        m_reasons.insert(i, reason);
        return false;
    }

    const LastRunRecord &m_record;
    const FolderHandle &m_folder;
    FileList &m_files;
    RenameService &m_renamer;
    WorkProgress m_shown;
    int m_tried = 0; // entries tried at least once
    QString m_unreadable; // the reason when the folder could not be read
    QList<State> m_states;
    // Why an entry is not put back (yet), for those only: most entries go back at once, and a
    // slot for every entry would cost the undo 24 bytes a file.
    QHash<qsizetype, QString> m_reasons;
    QList<int> m_listIndex; // entry → where the re-read list holds its new name, or -1
    QList<int> m_waiter; // entry → the entry waiting for its new name, or -1
};

} // namespace

LastRunRecord recordCompletedRun(
    const RunState &state, const FileList &files, const FileId &folderIdentity)
{
    LastRunRecord record;
    record.workFolder = state.strWorkpath;
    record.folderIdentity = folderIdentity;
    record.readTime = files.readTime();
    record.oldNames = state.arrOldname;
    record.newNames = state.arrNewname;
    const int count = files.count();
    record.entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A name the run left as it was has nothing to take back.
        if (state.arrOldname.at(i) != state.arrNewname.at(i)) {
            const FileId identity = files.identity(i);
            record.entries.append({ i, identity.file, identity.birth });
        }
    }
    return record;
}

QList<NotPutBack> undoRun(
    const LastRunRecord &record, FileList &files, RenameService &renamer, RunView &view)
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
    return Undo(record, *folder, files, renamer, view).run();
}
