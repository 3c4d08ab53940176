#pragma once

#include "rename/RunFields.h"
#include "rename/RunState.h"
#include "rename/RunUndo.h"
#include "rename/WorkClock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class FileList;
class FolderHandle;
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
    // The rule of one operation: puts the new name of a file from its old name into newName, or
    // returns false when the file is passed over and keeps its name. newName holds the last
    // file's new name, whose room the rule may use. Throws OperationError for a trapped failure.
    using NameRule = std::function<bool(const QString &oldName, QString &newName)>;
    // An add in front of or behind every name that joins the text's units to each old name's, so
    // that the run reads no name as text: only where names join as units (kNamesJoinAsUnits) and
    // the text makes every new name one that a file may take.
    struct JoinedText {
        QString text;
        bool front = true;
    };
    enum class EmptyNameCheck { Off, On };

    void AddName(const RunFields &fields);
    void ConvName(const RunFields &fields);
    void ConvRange(const RunFields &fields);
    void DelRange(const RunFields &fields);

    // The run pattern after validation: the old-name pass, every new name built and checked
    // against the file system's limit, the rename pass, all under the failure trap, then the
    // completion or the take-back. unitsAdded: how many units the rule adds to each name (an
    // added text's), for the room the new names take.
    void runFiles(const std::variant<NameRule, JoinedText> &newNameOf,
        EmptyNameCheck emptyNameCheck, qsizetype unitsAdded = 0);
    // Renames files done - 1 down to 0 back to their old names and shows message with a list of
    // every file that could not be put back.
    void takeBack(int done, const QString &message);
    // The failure trap: reads the list again, then takes back files done - 1 down to 0.
    void trapped(int done, const QString &message);
    void complete();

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
