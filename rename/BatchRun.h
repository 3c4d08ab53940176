#pragma once

#include "rename/RunFields.h"
#include "rename/RunState.h"
#include "rename/RunUndo.h"
#include "rename/WorkClock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FileList;
class FolderHandle;
class NewNameBuilder;
class RenameService;
class RunView;

// The batch run behind the four run buttons. Each run renames every listed file of the work
// folder by one rule, in list order, and either completes for all of them or takes back the
// renames it made. It reaches the outside only through the file list, the rename service and the
// run view, so it runs the same without a window.
class BatchRun {
public:
    // Progress goes by clock, the system's steady clock unless a test hands in its own.
    BatchRun(FileList &files, RenameService &renamer, RunView &view,
        const WorkClock &clock = steadyWorkClock());

    // A click on the run button of operation, given the work-folder label's caption and the
    // values of the window's fields.
    void cmdFrmmain_Click(
        RunOperation operation, const QString &workFolder, const RunFields &fields);
    // A click on the undo button: takes back the last completed run from its record, reports
    // what it could not put back, and disables the button. The record is used up.
    void cmdUndo_Click();

    const RunState &state() const { return m_state; }

private:
    void AddName(const RunFields &fields);
    void ConvName(const RunFields &fields);
    void ConvRange(const RunFields &fields);
    void DelRange(const RunFields &fields);

    // The run pattern after validation, with the one builder of the operation's new names:
    // see FileRun. unitsAdded: how many units the builder adds to each name (an added text's).
    void runFiles(NewNameBuilder &&builder, qsizetype unitsAdded = 0);

    FileList &m_files;
    RenameService &m_renamer;
    RunView &m_view;
    const WorkClock &m_clock;
    RunState m_state;
    // Taken when a run completes; rejected and taken-back runs leave it, so the undo still
    // finds the run its button promises.
    std::optional<LastRunRecord> m_lastRun;
    // The work folder as the running click opened it; null between clicks.
    const FolderHandle *m_folder = nullptr;
};
