#include "rename/RunUndo.h"

#include "platform/FileList.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/FolderSync.h"
#include "rename/NameFilter.h"
#include "rename/RunMessages.h"
#include "rename/RunState.h"
#include "rename/WorkClock.h"
#include "rename/WorkProgress.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace RunMessages;

namespace {

// Whether the file under an entry's new name is the one the run renamed there.
enum class Sameness { Same, Other, CannotTell, ClockSetBack };

// Which birth times, asked at the undo, tell a file as the run's: those up to runsBornBy. A file
// born after completedAt is a newcomer; between the two, a newcomer stamped by a system time set
// back since the run cannot be told from a file of the run.
struct BirthBounds {
    qint64 runsBornBy = 0;
    qint64 completedAt = 0;
};

// The bounds after the run that completed at completed, when the file clock reads now: a system
// time set back since the run's end takes as much off the births that are known as the run's.
BirthBounds birthBounds(const FileClockMark &completed, const FileClockMark &now)
{
    const qint64 setBack = (now.sinceStart - completed.sinceStart) - (now.time - completed.time);
    if (setBack <= kFileClockSlack)
        return { completed.time, completed.time };
    // A newcomer made right after the setting back may be stamped a tick behind the clock.
    return { completed.time - setBack - kFileClockSlack, completed.time };
}

// now is the file under the new name as the file system reports it at the undo.
Sameness sameFile(const BirthBounds &bounds, const FileId &recorded, const FileId &now)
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
    if (now.birth > bounds.completedAt)
        return Sameness::Other;
    return now.birth <= bounds.runsBornBy ? Sameness::Same : Sameness::ClockSetBack;
}

// Which lengths a set of names has, those of 255 units and more counted as one. After an add or a
// delete no old name has a new name's length, so the undo hashes no name at all (its gain: the
// README, Benchmarks, Tuned code).
class NameLengths {
public:
    void add(NativeFileName name) { m_lengths.set(slotOf(name)); }
    bool holds(NativeFileName name) const { return m_lengths.test(slotOf(name)); }
    bool isEmpty() const { return m_lengths.none(); }
    friend NameLengths operator&(const NameLengths &a, const NameLengths &b)
    {
        NameLengths both;
        both.m_lengths = a.m_lengths & b.m_lengths;
        return both;
    }

private:
    static size_t slotOf(NativeFileName name)
    {
        return size_t(std::min<qsizetype>(name.size(), 255));
    }

    std::bitset<256> m_lengths;
};

struct NameHash {
    size_t operator()(NativeFileName name) const { return qHash(name, size_t(0)); }
};

// Why entries are not put back (yet), each distinct text once, as a small number an entry: the
// fixed reasons and the system's words, of which an undo meets few. Its room is taken before the
// first rename, so that noting a reason inside the undo's loops takes no memory: a table grown
// there allocates inside Qt's hash insert, which cannot throw, and a shortage of memory would end
// the process with the undo half done.
class Reasons {
public:
    using Index = quint16;
    static constexpr Index kNone = 0;
    static constexpr Index kMissing = 1;
    static constexpr Index kReplaced = 2;
    static constexpr Index kCannotTell = 3;
    static constexpr Index kClockSetBack = 4;
    static constexpr Index kNoMemory = 5;

    Reasons()
    {
        m_texts.reserve(kRoom);
        m_texts << QString() << kMissingSinceRun << kReplacedSinceRun << kCannotTellSinceRun
                << kClockSetBackSinceRun << kOutOfMemory;
    }

    // The index of text, noted if it is new. Past the room taken first the table grows only
    // through calls that throw; where even that fails, the entry is said to lack memory.
    Index indexOf(const QString &text) noexcept
    {
        const qsizetype found = m_texts.indexOf(text);
        if (found >= 0)
            return Index(found);
        if (m_texts.size() > std::numeric_limits<Index>::max())
            return kNoMemory;
        try {
            m_texts.append(text);
        } catch (const std::bad_alloc &) {
            return kNoMemory;
        }
        return Index(m_texts.size() - 1);
    }

    const QString &text(Index index) const { return m_texts.at(index); }

private:
    static constexpr qsizetype kRoom = 64;
    QList<QString> m_texts;
};

// One undo: where each entry stands. The new names of a record are all different, so the undo's
// own renames never change what another entry finds under its name.
class Undo {
public:
    Undo(const LastRunRecord &record, const FolderHandle &folder, FileList &files,
        RenameService &renamer, RunView &view, const WorkClock &clock)
        : m_record(record)
        , m_births(birthBounds(record.completedAt, clock.fileClock()))
        , m_folder(folder)
        , m_files(files)
        , m_renamer(renamer)
        , m_shown(view, int(record.count()), clock)
        , m_states(size_t(record.count()), State::Waiting)
        , m_reasonOf(size_t(record.count()), Reasons::kNone)
    {
    }

    QList<NotPutBack> run()
    {
        const int count = int(m_record.count());
        setAsideBlockedEntries();
        // In list order; an entry set aside is tried right after the entry that frees its name.
        for (int i = 0; i < count; ++i) {
            if (m_states[size_t(i)] != State::Waiting)
                continue;
            for (int freed = i; tryEntry(freed) && !m_waiterFor.empty();) {
                const auto waiting = m_waiterFor.find(freed);
                if (waiting == m_waiterFor.end())
                    break;
                freed = waiting->second;
            }
        }
        // What is still set aside (its name held by an entry that failed or was refused) or
        // failed is tried again, last entry first, since a holder always comes after the entry
        // waiting for it; passes go on while they put something back, so there are never more
        // passes than such entries.
        for (bool progress = m_settled < count; progress;) {
            progress = false;
            for (int i = count - 1; i >= 0; --i) {
                if (m_states[size_t(i)] == State::SetAside || m_states[size_t(i)] == State::Failed)
                    progress = tryEntry(i) || progress;
            }
        }

        QList<NotPutBack> notPutBack;
        if (m_putBack == count)
            return notPutBack;
        for (int i = 0; i < count; ++i) {
            if (m_states[size_t(i)] != State::Done) {
                notPutBack.append({ m_record.newName(i).toString(), m_record.oldName(i).toString(),
                    m_reasons.text(m_reasonOf[size_t(i)]) });
            }
        }
        return notPutBack;
    }

private:
    // Waiting and SetAside entries have not been tried yet; Done and Refused are settled.
    enum class State : quint8 { Waiting, SetAside, Done, Failed, Refused };

    // The run gave each new name while it was free, so an entry whose old name another entry's
    // new name is must wait for that later entry: it is set aside, and the holder knows it. Only
    // names of a length that both an old and a new name have are hashed, and the filter passes
    // the few old names among them that might be new names: only those are looked up.
    void setAsideBlockedEntries()
    {
        const int count = int(m_record.count());
        NameLengths newLengths;
        NameLengths oldLengths;
        for (int i = 0; i < count; ++i) {
            newLengths.add(m_record.newName(i));
            oldLengths.add(m_record.oldName(i));
        }
        const NameLengths shared = newLengths & oldLengths;
        if (shared.isEmpty())
            return;
        NameFilter newNames(count);
        for (int i = 0; i < count; ++i) {
            if (shared.holds(m_record.newName(i)))
                newNames.add(m_record.newName(i));
        }
        // Tables whose inserts throw when memory runs short, before anything is renamed.
        std::unordered_map<NativeFileName, int, NameHash> mightWait; // old name → its entry
        for (int i = 0; i < count; ++i) {
            const NativeFileName oldName = m_record.oldName(i);
            if (shared.holds(oldName) && newNames.mightHold(oldName))
                mightWait.emplace(oldName, i);
        }
        if (mightWait.empty())
            return;
        for (int i = 0; i < count; ++i) {
            if (!shared.holds(m_record.newName(i)))
                continue;
            const auto waiting = mightWait.find(m_record.newName(i));
            if (waiting == mightWait.end())
                continue;
            m_waiterFor.emplace(i, waiting->second);
            m_states[size_t(waiting->second)] = State::SetAside;
        }
    }

    // Renames one recorded file back, but only while the file under its new name is the one the
    // run renamed, as asked at the entry's first try. A refused entry stays refused; a failed one
    // may go through later. True when the entry is back.
    bool tryEntry(int i)
    {
        State &state = m_states[size_t(i)];
        if (state == State::Done || state == State::Refused)
            return state == State::Done;
        const NativeFileName current = m_record.newName(i);
        if (state != State::Failed) {
            m_shown.advance(m_tried++);
            if (const std::optional<Reasons::Index> refusal = refusalOf(i, current))
                return refuse(i, *refusal);
        }
        // A file another program swaps in between the check and the rename is not seen: no
        // system call renames a name only while it names a given file.
        try {
            m_renamer.rename(m_folder, current, m_record.oldName(i));
        } catch (const OperationError &error) {
            return fail(i, m_reasons.indexOf(error.reason()));
        } catch (const std::bad_alloc &) {
            return fail(i, Reasons::kNoMemory);
        }
        state = State::Done;
        ++m_settled;
        ++m_putBack;
        return true;
    }

    // Why entry i, now under current, must not be renamed, if it must not: its new name holds no
    // file, or another file than the run's, or one the file system cannot tell from it.
    std::optional<Reasons::Index> refusalOf(int i, NativeFileName current)
    {
        std::optional<FileId> now;
        try {
            now = m_files.currentIdentity(m_folder, current);
        } catch (const OperationError &error) {
            return m_reasons.indexOf(error.reason());
        } catch (const std::bad_alloc &) {
            // Never renamed unchecked: the file stays under the run's name.
            return Reasons::kNoMemory;
        }
        if (!now)
            return Reasons::kMissing;
        switch (sameFile(m_births, m_record.identity(i), *now)) {
        case Sameness::Same:
            return std::nullopt;
        case Sameness::Other:
            return Reasons::kReplaced;
        case Sameness::CannotTell:
            return Reasons::kCannotTell;
        case Sameness::ClockSetBack:
            return Reasons::kClockSetBack;
        }
        return Reasons::kCannotTell;
    }

    bool refuse(int i, Reasons::Index reason)
    {
        m_states[size_t(i)] = State::Refused;
        ++m_settled;
        m_reasonOf[size_t(i)] = reason;
        return false;
    }

    bool fail(int i, Reasons::Index reason)
    {
        m_states[size_t(i)] = State::Failed;
        m_reasonOf[size_t(i)] = reason;
        return false;
    }

    const LastRunRecord &m_record;
    const BirthBounds m_births;
    const FolderHandle &m_folder;
    FileList &m_files;
    RenameService &m_renamer;
    WorkProgress m_shown;
    int m_tried = 0; // entries tried at least once
    int m_settled = 0; // entries done or refused
    int m_putBack = 0; // entries done
    // Not a QList, whose every index on a non-const list asks whether it is shared (its gain: the
    // README, Benchmarks, Tuned code).
    std::vector<State> m_states;
    // Why an entry is not put back (yet): two bytes an entry, taken with the states.
    std::vector<Reasons::Index> m_reasonOf;
    Reasons m_reasons;
    std::unordered_map<int, int> m_waiterFor; // holder → the entry set aside for its new name
};

} // namespace

LastRunRecord recordCompletedRun(
    const RunState &state, const FileList &files, const FileId &folderIdentity)
{
    LastRunRecord record;
    record.workFolder = state.strWorkpath;
    record.folderIdentity = folderIdentity;
    record.oldNames = state.arrOldname;
    record.newNames = state.arrNewname;
    record.identities = files.identities();
    // A name the run left as it was has nothing to take back. The names are compared again for
    // the slots rather than kept in a list of every changed one.
    const int count = files.count();
    const auto changed = [&](int i) { return state.arrOldname.at(i) != state.arrNewname.at(i); };
    for (int i = 0; i < count; ++i)
        record.entryCount += changed(i) ? 1 : 0;
    if (record.entryCount == count)
        return record;
    record.entrySlots.reserve(record.entryCount);
    for (int i = 0; i < count; ++i) {
        if (changed(i))
            record.entrySlots.append(i);
    }
    return record;
}

UndoOutcome undoRun(const LastRunRecord &record, FileList &files, RenameService &renamer,
    RunView &view, const WorkClock &clock)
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
    renamer.confineWork(*folder);
    UndoOutcome outcome;
    try {
        outcome.notPutBack = Undo(record, *folder, files, renamer, view, clock).run();
    } catch (const std::bad_alloc &) {
        // Cut short where no entry could note it: what was put back is synced all the same.
        outcome.shortOfMemory = true;
    }
    outcome.unsynced = syncAfterRenames(renamer, *folder);
    return outcome;
}
