#include "rename/BatchRun.h"

#include "platform/FileList.h"
#include "platform/FileNames.h"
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

#include <algorithm>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

using namespace RunMessages;
using namespace Qt::StringLiterals;

namespace {

// Sets text to the parts one after another, in the room text has where that is enough.
void setJoined(QString &text, std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    text.resize(size);
    QChar *out = text.data();
    for (const QStringView part : parts)
        out = std::copy(part.begin(), part.end(), out);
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
        runFiles(JoinedText { text, front }, EmptyNameCheck::Off, added);
        return;
    }
    switch (fields.addPlace) {
    case AddPlace::Front:
        runFiles(
            [&](const QString &name, QString &newName) {
                setJoined(newName, { text, name });
                return true;
            },
            EmptyNameCheck::Off, added);
        break;
    case AddPlace::Back:
        runFiles(
            [&](const QString &name, QString &newName) {
                setJoined(newName, { name, text });
                return true;
            },
            EmptyNameCheck::Off, added);
        break;
    case AddPlace::BeforeLastFour:
        // A name shorter than four characters makes the first part negative: a trapped failure.
        runFiles(
            [&](const QString &name, QString &newName) {
                setJoined(newName,
                    { TextFunctions::leftChars(name, name.size() - 4), text,
                        TextFunctions::rightChars(name, 4) });
                return true;
            },
            EmptyNameCheck::Off, added);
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
    runFiles(
        [&](const QString &name, QString &newName) {
            newName = search.replaceAllIn(name, fields.replaceText);
            return true;
        },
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
        [&](const QString &name, QString &newName) {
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
            const TextSearch::TextPattern range(
                name.mid(start, end - start + 1), TextSearch::Comparison::Exact);
            newName = range.replaceAllIn(name, fields.rangeReplace);
            return true;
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
        [&](const QString &name, QString &newName) {
            if (!convertedCount)
                convertedCount = NumberText::toInt32(fields.deleteCount);
            const qint32 count = *convertedCount;
            const QString deletion = fields.deleteSide == DeleteSide::Front
                ? TextFunctions::leftChars(name, count)
                : TextFunctions::rightChars(name, count);
            newName = TextSearch::TextPattern(deletion, TextSearch::Comparison::Exact)
                          .replaceAllIn(name, QString());
            return true;
        },
        EmptyNameCheck::On);
}

void BatchRun::runFiles(const std::variant<NameRule, JoinedText> &newNameOf,
    EmptyNameCheck emptyNameCheck, qsizetype unitsAdded)
{
    const int count = m_files.count();
    const FileNamePool &oldNames = m_state.arrOldname;
    FileNamePool &newNames = m_state.arrNewname;
    int done = 0; // files this run has dealt with: where a take-back counts back from
    int reached = 0; // files whose new name is built
    bool renaming = false; // past the names, in the renames
    enum class Outcome { Completed, EmptyName, Trapped };
    // The trap's box, made before anything can run short of memory.
    QString trapMessage = kRenameFailed;
    const QString outOfMemoryMessage = kRenameFailed + u"\n\n"_s + kOutOfMemory;

    const auto renameAll = [&]() -> Outcome {
        // The list's own names, shared: the run reads each where its rule needs the text, and
        // the renames take them as they are.
        m_state.arrOldname = m_files.names();

        // Every new name, and the record the undo will need, is made before the first rename: a
        // name the file system cannot hold, or memory that runs short for them, stops the run
        // while nothing is renamed. Where the rule stops the run at a file (an empty name, or a
        // failure), the files before it are renamed first, as they would be one by one.
        std::optional<Outcome> stop;
        std::vector<bool> passedOver(size_t(count), false);
        // The first new name that no rename may take: the renames stop at its file, which fails.
        int refusedAt = count;
        QString refusedRename;
        const qsizetype limit = m_renamer.nameLimit(*m_folder);
        const auto tooLong = [&](const QString &oldName, const QString &newName) {
            trapMessage
                += u"\n\n"_s + kRenameFailedFile.arg(oldName, newName, kNameTooLong.arg(limit));
            return Outcome::Trapped;
        };
        const JoinedText *const joined = std::get_if<JoinedText>(&newNameOf);
        const NameRule *const rule = std::get_if<NameRule>(&newNameOf);
        FileNamePool joinedText; // its one name: the joined text in the system's form
        if (joined)
            joinedText.append(QStringView(joined->text));
        // The new names' room at once, and beyond it the widest encoding of a 255-unit name, which
        // a name made as text takes before it is trimmed: a pool grown by doubling copies its
        // block each time, and the heap keeps the copies it left (its gain: the README, Benchmarks,
        // Tuned code).
        newNames.reserve(count, oldNames.unitCount() + count * unitsAdded + 3 * 255 + 1);
        // Each text is made in the room of the one before.
        QString oldName;
        QString newName;
        for (; reached < count; ++reached) {
            if (joined) {
                const NativeFileName name = oldNames.at(reached);
                if (joined->front)
                    newNames.appendJoined(joinedText.at(0), name);
                else
                    newNames.appendJoined(name, joinedText.at(0));
                if (newNames.at(reached).size() > limit)
                    return tooLong(oldNames.name(reached), newNames.name(reached));
                continue;
            }
            oldNames.at(reached).decode(oldName);
            bool renamed = false;
            try {
                renamed = (*rule)(oldName, newName);
            } catch (const OperationError &) {
                stop = Outcome::Trapped;
                break;
            }
            if (!renamed) {
                newNames.append(oldNames.at(reached));
                passedOver[size_t(reached)] = true;
                continue;
            }
            const bool renamable = newNames.appendNewName(newName);
            if (emptyNameCheck == EmptyNameCheck::On && newName.isEmpty()) {
                stop = Outcome::EmptyName;
                break;
            }
            const QString refusal
                = renamable || refusedAt < count ? QString() : newNameRefusal(newName);
            if (!refusal.isEmpty()) {
                refusedAt = reached;
                refusedRename = kRenameFailedFile.arg(oldName, newName, refusal);
            }
            // The length of a plain name is that of its units; a refused one is measured as text.
            const qsizetype length
                = refusal.isEmpty() ? newNames.at(reached).size() : fileNameLength(newName);
            if (length > limit)
                return tooLong(oldName, newName);
        }
        std::optional<LastRunRecord> record;
        if (!stop)
            record = recordCompletedRun(m_state, m_files, m_folder->identity());

        WorkProgress progress(m_view, count, m_clock);
        renaming = true;
        for (; done < reached; ++done) {
            progress.advance(done);
            if (passedOver[size_t(done)])
                continue;
            if (done == refusedAt) {
                trapMessage += u"\n\n"_s + refusedRename;
                return Outcome::Trapped;
            }
            try {
                m_renamer.rename(*m_folder, oldNames.at(done), newNames.at(done));
            } catch (const OperationError &error) {
                trapMessage += u"\n\n"_s
                    + kRenameFailedFile.arg(
                        oldNames.name(done), newNames.name(done), error.reason());
                return Outcome::Trapped;
            }
        }
        if (stop)
            return *stop;
        // A file copied up by a rename (overlayfs) is born during the run: the boundary comes
        // after the last rename.
        record->completedAt = m_clock.fileClock();
        m_lastRun = std::move(record);
        return Outcome::Completed;
    };

    // The failure trap: whatever fails before the run has completed, down to the memory for its
    // work, takes the run back.
    Outcome outcome = Outcome::Trapped;
    try {
        outcome = renameAll();
    } catch (const OperationError &) {
        trapMessage = kRenameFailed;
    } catch (const std::bad_alloc &) {
        trapMessage = outOfMemoryMessage;
    }
    switch (outcome) {
    case Outcome::Completed:
        complete();
        break;
    case Outcome::EmptyName:
        takeBack(done, kEmptyName);
        break;
    case Outcome::Trapped:
        // The names built past a file whose rename failed were never reached by the renames.
        if (renaming)
            newNames.truncate(done + 1);
        trapped(done, trapMessage);
        break;
    }
}

void BatchRun::trapped(int done, const QString &message)
{
    // The list is read again first, so it shows the names the failed run left.
    try {
        m_files.read(*m_folder);
    } catch (const OperationError &) {
        // Nothing uses the list before the next click reads it again, and the take-back works
        // from the tables: each of its renames reports its own failure.
    } catch (const std::bad_alloc &) {
        // The same, when the memory for a second listing is not there.
    }
    takeBack(done, message);
}

void BatchRun::takeBack(int done, const QString &message)
{
    QList<NotPutBack> notPutBack;
    WorkProgress progress(m_view, done, m_clock);
    for (int j = done - 1; j >= 0; --j) {
        progress.advance(done - 1 - j);
        const NativeFileName current = m_state.arrNewname.at(j);
        const NativeFileName original = m_state.arrOldname.at(j);
        try {
            m_renamer.rename(*m_folder, current, original);
        } catch (const OperationError &error) {
            notPutBack.append({ current.toString(), original.toString(), error.reason() });
        } catch (const std::bad_alloc &) {
            notPutBack.append({ current.toString(), original.toString(), kOutOfMemory });
        }
    }
    const FileListMessage box = withNotPutBack(message, notPutBack);
    m_view.showMessage(box.prompt, kErrorTitle, box.detailedText);
}

void BatchRun::complete()
{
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
        } catch (const std::bad_alloc &) {
            // The files not yet put back keep the names the run gave them.
            m_view.showMessage(kUndoIncomplete + u"\n\n"_s + kOutOfMemory, kErrorTitle, {});
        }
    }
    m_view.setUndoEnabled(false);
}
