#include "rename/BatchRun.h"

#include "platform/FileList.h"
#include "platform/FileNames.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/FileRun.h"
#include "rename/FolderSync.h"
#include "rename/NewNames.h"
#include "rename/NumberText.h"
#include "rename/RunMessages.h"
#include "rename/RunView.h"
#include "rename/TextFunctions.h"
#include "rename/TextSearch.h"

#include <QScopeGuard>

#include <new>
#include <utility>

using namespace RunMessages;
using namespace Qt::StringLiterals;

namespace {

// A rule reads an ASCII name as its bytes where the text it inserts joins so: no name is decoded
// and no new name encoded (its gain: the README, Benchmarks, Tuned code).
RuleNamesBase::Reading readingFor(const InsertedText &inserted)
{
    return inserted.joinsAsBytes() ? RuleNamesBase::Reading::BytesWhereAscii
                                   : RuleNamesBase::Reading::AsText;
}

} // namespace

BatchRun::BatchRun(FileList &files, RenameService &renamer, RunView &view, const WorkClock &clock)
    : m_files(files)
    , m_renamer(renamer)
    , m_view(view)
    , m_clock(clock)
{
}

void BatchRun::cmdFrmmain_Click(
    RunOperation operation, const QString &workFolder, const RunFields &fields)
{
    // The folder is opened once: the list's re-read, with which a click begins, and every rename
    // of the click go through this one handle, so a folder that another process renames or
    // replaces meanwhile is not followed.
    // The listing and the tables are made before anything is renamed: without the memory for
    // them, nothing is.
    std::optional<FolderHandle> folder;
    try {
        folder.emplace(workFolder);
        m_files.read(*folder);
        // The handle's path is the work folder in the form that file names are joined to.
        m_state.strWorkpath = folder->path();
        m_state.arrOldname = FileNamePool();
        m_state.arrNewname = FileNamePool();
    } catch (const OperationError &error) {
        m_view.showMessage(kFolderUnreadable.arg(workFolder, error.reason()), kErrorTitle, {});
        return;
    } catch (const std::bad_alloc &) {
        m_state.arrOldname = FileNamePool();
        m_state.arrNewname = FileNamePool();
        m_view.showMessage(kFolderUnreadable.arg(workFolder, kOutOfMemory), kErrorTitle, {});
        return;
    }
    m_folder = &*folder;
    const auto closeFolder = qScopeGuard([this] { m_folder = nullptr; });
    m_renamer.confineWork(*folder);

    switch (operation) {
    case RunOperation::AddName:
        AddName(fields);
        break;
    case RunOperation::ConvName:
        ConvName(fields);
        break;
    case RunOperation::ConvRange:
        ConvRange(fields);
        break;
    case RunOperation::DelRange:
        DelRange(fields);
        break;
    }
}

void BatchRun::AddName(const RunFields &fields)
{
    const QString &text = fields.addText;
    if (text.isEmpty()) {
        m_view.setStatus(kAddTextEmpty);
        return;
    }
    if (m_files.count() == 0)
        m_view.showMessage(kNoFiles, kNoFilesTitle, {});

    // A plain text, and in front one that is shown, makes every new name one a file may take:
    // joined as units, no name is decoded, built as text and encoded again (its gain: the README,
    // Benchmarks, Tuned code).
    const bool front = fields.addPlace == AddPlace::Front;
    const qsizetype added = fileNameLength(text);
    if (kNamesJoinAsUnits && fields.addPlace != AddPlace::BeforeLastFour && isPlainFileName(text)
        && (!front || isShownFileName(text))) {
        runFiles(JoinedNames(text, front), added);
        return;
    }
    const InsertedText inserted(text);
    runFiles(RuleNames(addNameRule(inserted, fields.addPlace), RuleNamesBase::EmptyNameCheck::Off,
                 readingFor(inserted)),
        added);
}

void BatchRun::ConvName(const RunFields &fields)
{
    if (fields.searchText.isEmpty()) {
        m_view.setStatus(kReplaceTextEmpty);
        return;
    }
    const TextSearch::TextPattern search(fields.searchText,
        fields.replaceExact ? TextSearch::Comparison::Exact : TextSearch::Comparison::IgnoreCase);
    const InsertedText replacement(fields.replaceText);
    runFiles(RuleNames(
        [&](auto name, auto &newName) {
            search.replaceAllIn(name, replacement.joinedTo(name), newName);
            return true;
        },
        RuleNamesBase::EmptyNameCheck::On, readingFor(replacement)));
}

void BatchRun::ConvRange(const RunFields &fields)
{
    // An empty marker ends the operation without any status text.
    if (fields.rangeStart.isEmpty() || fields.rangeEnd.isEmpty())
        return;
    const auto markerComparison
        = fields.rangeExact ? TextSearch::Comparison::Exact : TextSearch::Comparison::IgnoreCase;
    const TextSearch::TextPattern startMarker(fields.rangeStart, markerComparison);
    const TextSearch::TextPattern endMarker(fields.rangeEnd, markerComparison);
    TextSearch::TextPattern range({}, TextSearch::Comparison::Exact);
    const InsertedText replacement(fields.rangeReplace);
    runFiles(RuleNames(
        [&](auto name, auto &newName) {
            const qsizetype start = startMarker.indexIn(name);
            if (start < 0)
                return false;
            // Searched from the second character of the start marker, which may hold the end
            // marker.
            const qsizetype end = endMarker.indexIn(name, start + 1);
            if (end < 0)
                return false;
            // The range ends at the end marker's first character; its text is replaced exactly,
            // wherever it occurs in the name.
            range.prepare(name.sliced(start, end - start + 1));
            range.replaceAllIn(name, replacement.joinedTo(name), newName);
            return true;
        },
        RuleNamesBase::EmptyNameCheck::On, readingFor(replacement)));
}

void BatchRun::DelRange(const RunFields &fields)
{
    if (!NumberText::isNumericText(fields.deleteCount)) {
        m_view.setStatus(kCountInvalid);
        return;
    }
    // Converted at the first file, under the trap, so a count beyond 32 bits fails there (and an
    // empty folder completes); the same text gives the same count at every later file.
    std::optional<qint32> convertedCount;
    TextSearch::TextPattern deletion({}, TextSearch::Comparison::Exact);
    const InsertedText nothing { QString() };
    runFiles(RuleNames(
        [&](auto name, auto &newName) {
            if (!convertedCount)
                convertedCount = NumberText::toInt32(fields.deleteCount);
            const qint32 count = *convertedCount;
            deletion.prepare(fields.deleteSide == DeleteSide::Front
                    ? TextFunctions::leftChars(name, count)
                    : TextFunctions::rightChars(name, count));
            deletion.replaceAllIn(name, nothing.joinedTo(name), newName);
            return true;
        },
        RuleNamesBase::EmptyNameCheck::On, readingFor(nothing)));
}

void BatchRun::runFiles(NewNameBuilder &&builder, qsizetype unitsAdded)
{
    if (std::optional<LastRunRecord> record
        = FileRun(m_state, m_files, m_renamer, *m_folder, m_view, m_clock).run(builder, unitsAdded))
        m_lastRun = std::move(record);
}

void BatchRun::cmdUndo_Click()
{
    if (const std::optional<LastRunRecord> lastRun = std::exchange(m_lastRun, std::nullopt)) {
        // Made before the undo, which may leave no memory for it. The files not yet put back
        // keep the names the run gave them.
        const QString shortOfMemory = kUndoIncomplete + u"\n\n"_s + kOutOfMemory;
        try {
            const UndoOutcome undone = undoRun(*lastRun, m_files, m_renamer, m_view, m_clock);
            if (undone.shortOfMemory) {
                m_view.showMessage(withSyncNote(shortOfMemory, undone.unsynced), kErrorTitle, {});
            } else if (undone.notPutBack.isEmpty()) {
                m_view.showMessage(withSyncNote(kFinished, undone.unsynced), kFinishedTitle, {});
            } else {
                const FileListMessage box = withNotPutBack(
                    withSyncNote(kUndoIncomplete, undone.unsynced), undone.notPutBack);
                m_view.showMessage(box.prompt, kErrorTitle, box.detailedText);
            }
        } catch (const OperationError &error) {
            m_view.showMessage(error.reason(), kErrorTitle, {});
        } catch (const std::bad_alloc &) {
            m_view.showMessage(shortOfMemory, kErrorTitle, {});
        }
    }
    m_view.setUndoEnabled(false);
}
