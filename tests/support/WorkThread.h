#pragma once

#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/WorkConfinement.h"
#include "rename/BatchRun.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FaultyRename.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RunHarness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <thread>

// Runs work as the window runs each run and each undo: on a thread of its own, which the work may
// confine to its folder and which ends with it. Returns once it has ended.
inline void onWorkThread(const std::function<void()> &work)
{
    std::thread(work).join();
}

// Whether the calling thread can make a file in folder (ending in the separator); a file made is
// removed again.
inline bool canMakeFileIn(const QString &folder)
{
    QFile file(folder + QStringLiteral("made-by-a-work-thread"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.remove();
    return true;
}

// Whether the system confines a thread made for one work to its folder, asked once.
inline bool workThreadsAreConfined()
{
    static const bool confined = [] {
        QTemporaryDir folder;
        bool result = false;
        onWorkThread([&] { result = confineThreadToFolder(FolderHandle(folder.path())); });
        return result;
    }();
    return confined;
}

// What the undo of checkWholeWorkOnWorkThreads shows where nothing tells the run's files from
// newcomers of their names (FAT, exFAT): every file refused, still under the run's name.
inline QStringList undoThatCannotTell(const QStringList &names)
{
    QString box = ExpectedOutputs::kUndoIncomplete;
    for (const QString &name : names)
        box += QStringLiteral("\n_%1 → %1（%2）").arg(name, ExpectedOutputs::kCannotTellSinceRun);
    return { box, ExpectedOutputs::kUndoOff };
}

// In work (ending in the separator), which holds the files names in list order and lies in
// outside: a run that completes, one taken back after its second rename, and the undo of the
// first, each on a work thread of its own. Each thread can make a file in outside after its work
// only where work threads are not confined. undoEvents is what the undo shows, finalNames the
// folder's names after it.
inline void checkWholeWorkOnWorkThreads(const QString &work, const QString &outside,
    const QStringList &names, const QStringList &undoEvents, const QStringList &finalNames)
{
    using namespace ExpectedOutputs;
    FolderFileList files;
    FaultyRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);
    QStringList added;
    for (const QString &name : names)
        added.append(QStringLiteral("_") + name);
    bool outsideChanged[3] = {};
    const auto onThread = [&](int step, const std::function<void()> &call) {
        onWorkThread([&] {
            call();
            outsideChanged[step] = canMakeFileIn(outside);
        });
    };

    onThread(0,
        [&] { run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(QStringLiteral("_"))); });
    QCOMPARE(view.takeEvents(), kCompleted);
    QCOMPARE(QDir(work).entryList(QDir::Files, QDir::Name), added);

    renamer.failAt = { int(renamer.calls.size()) + 2 };
    onThread(1,
        [&] { run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(QStringLiteral("x"))); });
    QCOMPARE(view.takeEvents(),
        QStringList { trappedAt(added.at(1) + QStringLiteral(" → x") + added.at(1),
            QStringLiteral("injected failure")) });
    QCOMPARE(QDir(work).entryList(QDir::Files, QDir::Name), added);

    onThread(2, [&] { run.cmdUndo_Click(); });
    QCOMPARE(view.events, undoEvents);
    QCOMPARE(QDir(work).entryList(QDir::Files, QDir::Name), finalNames);

    const bool confined = workThreadsAreConfined();
    for (const bool changed : outsideChanged)
        QCOMPARE(changed, !confined);
}
