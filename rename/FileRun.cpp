#include "rename/FileRun.h"

#include "platform/FileList.h"
#include "platform/FileNames.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/FolderSync.h"
#include "rename/NewNames.h"
#include "rename/RunMessages.h"
#include "rename/RunState.h"
#include "rename/RunView.h"
#include "rename/WorkClock.h"
#include "rename/WorkProgress.h"

#include <new>
#include <utility>

using namespace RunMessages;
using namespace Qt::StringLiterals;

FileRun::FileRun(RunState &state, FileList &files, RenameService &renamer,
    const FolderHandle &folder, RunView &view, const WorkClock &clock)
    : m_state(state)
    , m_files(files)
    , m_renamer(renamer)
    , m_folder(folder)
    , m_view(view)
    , m_clock(clock)
    , m_count(files.count())
    , m_refusedAt(m_count)
    , m_trapMessage(kRenameFailed)
{
}

std::optional<LastRunRecord> FileRun::run(NewNameBuilder &builder, qsizetype unitsAdded)
{
    switch (renameUnderTrap(builder, unitsAdded)) {
    case Outcome::Completed:
        complete();
        return std::move(m_record);
    case Outcome::EmptyName:
        takeBack(kEmptyName);
        break;
    case Outcome::Trapped:
        // The names built past a file whose rename failed were never reached by the renames.
        if (m_renaming)
            m_state.arrNewname.truncate(m_done + 1);
        trapped();
        break;
    }
    return std::nullopt;
}

FileRun::Outcome FileRun::renameUnderTrap(NewNameBuilder &builder, qsizetype unitsAdded)
{
    const QString outOfMemoryMessage = kRenameFailed + u"\n\n"_s + kOutOfMemory;
    try {
        // The list's own names, shared: the run reads each where its rule needs the text, and
        // the renames take them as they are.
        m_state.arrOldname = m_files.names();
        if (const std::optional<Outcome> stopped = buildNewNames(builder, unitsAdded))
            return *stopped;
        // The record the undo will need is made before the first rename too.
        if (!m_stop)
            m_record = recordCompletedRun(m_state, m_files, m_folder.identity());
        if (const std::optional<Outcome> failed = renameBuilt())
            return *failed;
    } catch (const OperationError &) {
        m_trapMessage = kRenameFailed;
        return Outcome::Trapped;
    } catch (const std::bad_alloc &) {
        m_trapMessage = outOfMemoryMessage;
        return Outcome::Trapped;
    }
    if (m_stop)
        return *m_stop;
    // A file copied up by a rename (overlayfs) is born during the run: the boundary comes after
    // the last rename.
    m_record->completedAt = m_clock.fileClock();
    return Outcome::Completed;
}

std::optional<FileRun::Outcome> FileRun::buildNewNames(
    NewNameBuilder &builder, qsizetype unitsAdded)
{
    // Every new name is made before the first rename: a name the file system cannot hold, or
    // memory that runs short for them, stops the run while nothing is renamed. Where the builder
    // stops the run at a file (an empty name, or a failure), the files before it are renamed
    // first, as they would be one by one.
    const FileNamePool &oldNames = m_state.arrOldname;
    FileNamePool &newNames = m_state.arrNewname;
    m_passedOver.assign(size_t(m_count), false);
    m_limit = m_renamer.nameLimit(m_folder);
    // The new names' room at once, and beyond it the widest encoding of a 255-unit name, which a
    // name made as text takes before it is trimmed: a pool grown by doubling copies its block
    // each time, and the heap keeps the copies it left (its gain: the README, Benchmarks, Tuned
    // code).
    newNames.reserve(m_count, oldNames.unitCount() + m_count * unitsAdded + 3 * 255 + 1);
    using Built = NewNameBuilder::Built;
    for (; m_reached < m_count; ++m_reached) {
        const Built built = builder.build(oldNames, m_reached, newNames);
        if (built == Built::Failed || built == Built::EmptyName) {
            m_stop = built == Built::Failed ? Outcome::Trapped : Outcome::EmptyName;
            return std::nullopt;
        }
        if (built == Built::PassedOver) {
            m_passedOver[size_t(m_reached)] = true;
            continue;
        }
        if (built == Built::Refused && m_refusedAt == m_count) {
            m_refusedAt = m_reached;
            m_refusedRename = kRenameFailedFile.arg(
                builder.oldText(), builder.newText(), newNameRefusal(builder.newText()));
        }
        // A name a file may take is measured in the system's form, a refused one as text. A name
        // that stays as it is fits, whatever its length in the limit's units.
        const NativeFileName newName = newNames.at(m_reached);
        const qsizetype length = built == Built::Refused ? m_limit.lengthOf(builder.newText())
                                                         : m_limit.lengthOf(newName);
        if (length > m_limit.length && newName != oldNames.at(m_reached))
            return notHeld(builder.oldText(), builder.newText(), kNameTooLong.arg(m_limit.length));
        // A refused name is never given: its rename fails and the run is taken back.
        if (built != Built::Refused && !m_limit.holdsCharactersOf(newName)
            && newName != oldNames.at(m_reached))
            return notHeld(builder.oldText(), builder.newText(), kNameNotHeld);
    }
    return std::nullopt;
}

FileRun::Outcome FileRun::notHeld(
    const QString &oldName, const QString &newName, const QString &reason)
{
    m_trapMessage += u"\n\n"_s + kRenameFailedFile.arg(oldName, newName, reason);
    return Outcome::Trapped;
}

std::optional<FileRun::Outcome> FileRun::renameBuilt()
{
    const FileNamePool &oldNames = m_state.arrOldname;
    const FileNamePool &newNames = m_state.arrNewname;
    WorkProgress progress(m_view, m_count, m_clock);
    m_renaming = true;
    for (; m_done < m_reached; ++m_done) {
        progress.advance(m_done);
        if (m_passedOver[size_t(m_done)])
            continue;
        if (m_done == m_refusedAt) {
            m_trapMessage += u"\n\n"_s + m_refusedRename;
            return Outcome::Trapped;
        }
        try {
            m_renamer.rename(m_folder, oldNames.at(m_done), newNames.at(m_done));
        } catch (const OperationError &error) {
            m_trapMessage += u"\n\n"_s
                + kRenameFailedFile.arg(
                    oldNames.name(m_done), newNames.name(m_done), error.reason());
            return Outcome::Trapped;
        }
    }
    return std::nullopt;
}

void FileRun::complete()
{
    const QString unsynced = syncAfterRenames(m_renamer, m_folder);
    m_view.setStatus(kReady);
    m_view.setUndoEnabled(true);
    // Files the list leaves out for their names were not renamed: the user learns how many.
    const int unshown = m_files.unshownCount();
    const QString finished
        = unshown == 0 ? kFinished : kFinished + u"\n\n"_s + kUnshownFiles.arg(unshown);
    m_view.showMessage(withSyncNote(finished, unsynced), kFinishedTitle, {});
}

void FileRun::trapped()
{
    // The list is read again first, so it shows the names the failed run left.
    try {
        m_files.read(m_folder);
    } catch (const OperationError &) {
        // Nothing uses the list before the next click reads it again, and the take-back works
        // from the tables: each of its renames reports its own failure.
    } catch (const std::bad_alloc &) {
        // The same, when the memory for a second listing is not there.
    }
    takeBack(m_trapMessage);
}

void FileRun::takeBack(const QString &message)
{
    QList<NotPutBack> notPutBack;
    WorkProgress progress(m_view, m_done, m_clock);
    for (int j = m_done - 1; j >= 0; --j) {
        progress.advance(m_done - 1 - j);
        const NativeFileName current = m_state.arrNewname.at(j);
        const NativeFileName original = m_state.arrOldname.at(j);
        try {
            m_renamer.rename(m_folder, current, original);
        } catch (const OperationError &error) {
            notPutBack.append({ current.toString(), original.toString(), error.reason() });
        } catch (const std::bad_alloc &) {
            notPutBack.append({ current.toString(), original.toString(), kOutOfMemory });
        }
    }
    // Where nothing was renamed, nothing was put back either.
    const QString unsynced = m_done > 0 ? syncAfterRenames(m_renamer, m_folder) : QString();
    const FileListMessage box = withNotPutBack(withSyncNote(message, unsynced), notPutBack);
    m_view.showMessage(box.prompt, kErrorTitle, box.detailedText);
}
