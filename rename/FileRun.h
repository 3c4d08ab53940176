#pragma once

#include "platform/FileNameLimit.h"
#include "rename/RunUndo.h"

#include <QString>

#include <optional>
#include <vector>

class FileList;
class FolderHandle;
class NewNameBuilder;
class RenameService;
class RunView;
class WorkClock;
struct RunState;

// One run over the listed files of the open folder, after its operation has accepted its fields:
// every new name is built before the first rename, then the files are renamed in list order up
// to the end or the first failure, and the run completes or is taken back. One object a run.
class FileRun {
public:
    FileRun(RunState &state, FileList &files, RenameService &renamer, const FolderHandle &folder,
        RunView &view, const WorkClock &clock);

    // Runs every file through builder, which adds up to unitsAdded units to each name (for the
    // room the new names take), and shows how the run ended. Returns the record of the completed
    // run, or nothing where it was taken back.
    std::optional<LastRunRecord> run(NewNameBuilder &builder, qsizetype unitsAdded);

private:
    enum class Outcome { Completed, EmptyName, Trapped };

    // The old-name pass, the new names and the renames, under the failure trap: whatever fails
    // before the run has completed, down to the memory for its work, takes the run back.
    Outcome renameUnderTrap(NewNameBuilder &builder, qsizetype unitsAdded);
    // Builds every new name, noting the first that no rename may take; stops at a name the file
    // system cannot hold, or where the builder stops the run.
    std::optional<Outcome> buildNewNames(NewNameBuilder &builder, qsizetype unitsAdded);
    // Renames the files whose new names are built, up to the first failure.
    std::optional<Outcome> renameBuilt();
    // Stops the run before its first rename at a new name that the file system cannot hold.
    Outcome notHeld(const QString &oldName, const QString &newName, const QString &reason);
    void complete();
    // The list is read again, then the files renamed so far are put back.
    void trapped();
    // Puts files m_done - 1 down to 0 back under their old names and shows message with a list
    // of every file that could not be put back.
    void takeBack(const QString &message);

    RunState &m_state;
    FileList &m_files;
    RenameService &m_renamer;
    const FolderHandle &m_folder;
    RunView &m_view;
    const WorkClock &m_clock;
    const int m_count;
    int m_done = 0; // files this run has dealt with: where a take-back counts back from
    int m_reached = 0; // files whose new name is built
    bool m_renaming = false; // past the names, in the renames
    FileNameLimit m_limit; // the longest name the folder's file system holds
    // Where the builder stopped the run: the renames go up to its file, then the run ends so.
    std::optional<Outcome> m_stop;
    std::vector<bool> m_passedOver;
    // The first new name that no rename may take: the renames stop at its file, which fails.
    int m_refusedAt;
    QString m_refusedRename;
    // The trap's box, made before anything can run short of memory.
    QString m_trapMessage;
    std::optional<LastRunRecord> m_record;
};
