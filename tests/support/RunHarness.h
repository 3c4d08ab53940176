#pragma once

#include "platform/FolderFileList.h"
#include "rename/BatchRun.h"
#include "tests/support/FaultyRename.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TestFolder.h"

#include <QMetaType>

// A batch run over a real temporary folder and a run view that records what the user would see.
// By default it lists the folder with the real file list and renames with the real rename,
// failing only at the calls a test names; a test that must show a file system's fault at an exact
// point gives its own file list or rename service. Progress goes by a clock the test moves.
template <typename List = FolderFileList, typename Renamer = FaultyRename> struct RunHarness {
    TestFolder folder;
    List files;
    Renamer renamer;
    RecordingView view;
    ManualClock clock;
    BatchRun run { files, renamer, view, clock };
    int slotCount = 0; // the tables' slots at the last click

    void click(RunOperation operation, const RunFields &fields)
    {
        slotCount = listedFiles() + 1;
        run.cmdFrmmain_Click(operation, folder.path(), fields);
    }
    // How many files a listing of the folder finds now: the list a test hands in may fail on
    // purpose, and a run reads its list again after a failure.
    int listedFiles() const
    {
        FolderFileList list;
        list.read(FolderHandle(folder.path()));
        return list.count();
    }
    QStringList oldNames() const { return table(run.state().arrOldname); }
    QStringList newNames() const { return table(run.state().arrNewname); }
    // A table of the run's state as texts, one a slot: one a file listed at the click and a spare
    // one, as the click makes them.
    QStringList table(const FileNamePool &names) const
    {
        QStringList texts(slotCount);
        for (qsizetype i = 0; i < names.count(); ++i)
            texts[i] = names.name(i);
        return texts;
    }
};

// Fields for an add run with the given text and place.
inline RunFields addFields(const QString &text, AddPlace place = AddPlace::Front)
{
    RunFields fields;
    fields.addText = text;
    fields.addPlace = place;
    return fields;
}

Q_DECLARE_METATYPE(RunOperation)
Q_DECLARE_METATYPE(AddPlace)
Q_DECLARE_METATYPE(DeleteSide)
Q_DECLARE_METATYPE(RunFields)
