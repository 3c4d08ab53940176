#include "rename/BatchRun.h"

#include "platform/FileClock.h"
#include "platform/FileList.h"
#include "platform/FolderHandle.h"
#include "platform/OperationError.h"
#include "platform/RenameService.h"
#include "rename/NumberText.h"
#include "rename/RunMessages.h"
#include "rename/RunView.h"
#include "rename/TextFunctions.h"
#include "rename/TextSearch.h"
#include "rename/WorkProgress.h"

#include <QScopeGuard>

#include <initializer_list>
#include <utility>

using namespace RunMessages;
using namespace Qt::StringLiterals;

namespace {

// The parts one after another, in a text of exactly their length: the new names of a run stay in
// memory until the next run, and QString's + leaves room to grow (24 characters for 14).
QString joined(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (const QStringView part : parts)
        text.append(part);
    return text;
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
    std::optional<FolderHandle> folder;
    try {
        folder.emplace(workFolder);
        m_files.read(*folder);
    } catch (const OperationError &error) {
        m_view.showMessage(kFolderUnreadable.arg(workFolder, error.reason()), kErrorTitle, {});
        return;
    }
    m_folder = &*folder;
    const auto closeFolder = qScopeGuard([this] { m_folder = nullptr; });

    // The handle's path is the work folder in the form that file names are joined to.
    m_state.strWorkpath = folder->path();
    const qsizetype slotCount = m_files.count() + 1;
    m_state.arrOldname = QStringList(slotCount);
    m_state.arrNewname = QStringList(slotCount);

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

    switch (fields.addPlace) {
    case AddPlace::Front:
        runFiles([&](const QString &name) { return joined({ text, name }); }, EmptyNameCheck::Off);
        break;
    case AddPlace::Back:
        runFiles([&](const QString &name) { return joined({ name, text }); }, EmptyNameCheck::Off);
        break;
    case AddPlace::BeforeLastFour:
        // A name shorter than four characters makes the first part negative: a trapped failure.
        runFiles(
            [&](const QString &name) {
                return joined({ TextFunctions::leftChars(name, name.size() - 4), text,
                    TextFunctions::rightChars(name, 4) });
            },
            EmptyNameCheck::Off);
        break;
    }
}

void BatchRun::ConvName(const RunFields &fields)
{
    if (fields.searchText.isEmpty()) {
        m_view.setStatus(kReplaceTextEmpty);
        return;
    }
    const TextSearch::TextPattern search(fields.searchText,
        fields.replaceExact ? TextSearch::Comparison::Exact : TextSearch::Comparison::IgnoreCase);
    runFiles([&](const QString &name) { return search.replaceAllIn(name, fields.replaceText); },
        EmptyNameCheck::On);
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
    runFiles(
        [&](const QString &name) -> std::optional<QString> {
            const qsizetype start = startMarker.indexIn(name);
            if (start < 0)
                return std::nullopt;
            // Searched from the second character of the start marker, which may hold the end
            // marker.
            const qsizetype end = endMarker.indexIn(name, start + 1);
            if (end < 0)
                return std::nullopt;
            // The range ends at the end marker's first character; its text is replaced exactly,
            // wherever it occurs in the name.
            const TextSearch::TextPattern range(
                name.mid(start, end - start + 1), TextSearch::Comparison::Exact);
            return range.replaceAllIn(name, fields.rangeReplace);
        },
        EmptyNameCheck::On);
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
    runFiles(
        [&](const QString &name) {
            if (!convertedCount)
                convertedCount = NumberText::toInt32(fields.deleteCount);
            const qint32 count = *convertedCount;
            const QString deletion = fields.deleteSide == DeleteSide::Front
                ? TextFunctions::leftChars(name, count)
                : TextFunctions::rightChars(name, count);
            return TextSearch::TextPattern(deletion, TextSearch::Comparison::Exact)
                .replaceAllIn(name, QString());
        },
        EmptyNameCheck::On);
}

void BatchRun::runFiles(const NameRule &newNameOf, EmptyNameCheck emptyNameCheck)
{
    const int count = m_files.count();
    int done = 0; // files this run has dealt with: where a take-back counts back from
    try {
        // Written through the tables' own storage: the run owns them, and indexing a QStringList
        // asks at every file whether it is shared.
        QString *const oldNames = m_state.arrOldname.data();
        QString *const newNames = m_state.arrNewname.data();
        for (int i = 0; i < count; ++i)
            oldNames[i] = m_files.name(i);

        WorkProgress progress(m_view, count, m_clock);
        for (; done < count; ++done) {
            progress.advance(done);
            // The table's copy, not another one from the list: each copy of a name touches the
            // name's own memory, which the sorted order visits out of its order in memory.
            const QString &oldName = oldNames[done];
            const std::optional<QString> newName = newNameOf(oldName);
            if (!newName) {
                newNames[done] = oldName;
                continue;
            }
            newNames[done] = *newName;
            if (emptyNameCheck == EmptyNameCheck::On && newName->isEmpty()) {
                takeBack(done, kEmptyName);
                return;
            }
            try {
                m_renamer.rename(*m_folder, oldName, *newName);
            } catch (const OperationError &error) {
                trapped(done,
                    kRenameFailed + u"\n\n"_s
                        + kRenameFailedFile.arg(oldName, *newName, error.reason()));
                return;
            }
        }
    } catch (const OperationError &) {
        trapped(done, kRenameFailed);
        return;
    }
    complete();
}

void BatchRun::trapped(int done, const QString &message)
{
    // The list is read again first, so it shows the names the failed run left.
    try {
        m_files.read(*m_folder);
    } catch (const OperationError &) {
        // Nothing uses the list before the next click reads it again, and the take-back works
        // from the tables: each of its renames reports its own failure.
    }
    takeBack(done, message);
}

void BatchRun::takeBack(int done, const QString &message)
{
    QList<NotPutBack> notPutBack;
    WorkProgress progress(m_view, done, m_clock);
    for (int j = done - 1; j >= 0; --j) {
        progress.advance(done - 1 - j);
        const QString &current = m_state.arrNewname.at(j);
        const QString &original = m_state.arrOldname.at(j);
        try {
            m_renamer.rename(*m_folder, current, original);
        } catch (const OperationError &error) {
            notPutBack.append({ current, original, error.reason() });
        }
    }
    const FileListMessage box = withNotPutBack(message, notPutBack);
    m_view.showMessage(box.prompt, kErrorTitle, box.detailedText);
}

void BatchRun::complete()
{
    // A file copied up by a rename (overlayfs) is born during the run: the boundary comes after
    // the last rename.
    m_lastRun = recordCompletedRun(m_state, m_files, m_folder->identity(), fileClockBoundary());
    m_view.setStatus(kReady);
    m_view.setUndoEnabled(true);
    // Files the list leaves out for their names were not renamed: the user learns how many.
    const int unshown = m_files.unshownCount();
    m_view.showMessage(
        unshown == 0 ? kFinished : kFinished + u"\n\n"_s + kUnshownFiles.arg(unshown),
        kFinishedTitle, {});
}

void BatchRun::cmdUndo_Click()
{
    if (const std::optional<LastRunRecord> lastRun = std::exchange(m_lastRun, std::nullopt)) {
        try {
            const QList<NotPutBack> notPutBack
                = undoRun(*lastRun, m_files, m_renamer, m_view, m_clock);
            if (notPutBack.isEmpty()) {
                m_view.showMessage(kFinished, kFinishedTitle, {});
            } else {
                const FileListMessage box = withNotPutBack(kUndoIncomplete, notPutBack);
                m_view.showMessage(box.prompt, kErrorTitle, box.detailedText);
            }
        } catch (const OperationError &error) {
            m_view.showMessage(error.reason(), kErrorTitle, {});
        }
    }
    m_view.setUndoEnabled(false);
}
