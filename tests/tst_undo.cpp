// The undo of the last completed run: from the record that run left, in list order, touching only
// the files the run renamed, and naming every file it could not put back.
#include "platform/FileClock.h"
#include "platform/FolderHandle.h"
#include "rename/NameFilter.h"
#include "rename/RunMessages.h"
#include "tests/support/ExhaustedMemory.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FaultyFileList.h"
#include "tests/support/RunHarness.h"

#include <QSet>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

const QStringList kThree { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };

using Contents = QMap<QString, QByteArray>;

// A completed add run over names that puts "_" in front; the harness is ready for the undo.
template <typename Harness> void runAddUnderscore(Harness &h, const QStringList &names = kThree)
{
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.takeEvents().last(), kFinished);
    h.renamer.calls.clear();
}

// count names in order: f000.txt, f001.txt, ...
QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"f%1.txt"_s.arg(i, 3, 10, QChar(u'0')));
    return names;
}

bool renameOnDisk(const TestFolder &folder, const QString &from, const QString &to)
{
    return QFile::rename(folder.path() + from, folder.path() + to);
}

// The file list of an overlayfs folder whose files lie in the lower layer: a rename copies the
// file up, which gives it the birth time of its rename, while its inode number stays the same.
// The listing gives no birth times, as none does on Linux.
class CopiedUpFileList final : public FileList {
public:
    void read(const FolderHandle &folder) override { m_real.read(folder); }
    int count() const override { return m_real.count(); }
    FileNamePool names() const override { return m_real.names(); }
    FileIdentities identities() const override
    {
        FileIdentities identities = m_real.identities();
        identities.births.clear();
        return identities;
    }
    std::optional<FileId> currentIdentity(const FolderHandle &folder, NativeFileName name) override
    {
        std::optional<FileId> identity = m_real.currentIdentity(folder, name);
        if (identity && copiedUpAt.contains(name.toString()))
            identity->birth = copiedUpAt.value(name.toString());
        return identity;
    }
    int unshownCount() const override { return m_real.unshownCount(); }

    QHash<QString, qint64> copiedUpAt; // new name → the birth time its rename gave it

private:
    FolderFileList m_real;
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    void takesBackInListOrderAndChangesNoState();
    void afterAddOnEmptyFolderRenamesNothing();
    void putsBackOnlyTheFilesTheRunRenamed_data();
    void putsBackOnlyTheFilesTheRunRenamed();
    void undoesTheCompletedRunAfterLaterClicks_data();
    void undoesTheCompletedRunAfterLaterClicks();
    void leavesAloneAndNamesWhatChangedSinceTheRun_data();
    void leavesAloneAndNamesWhatChangedSinceTheRun();
    void putsBackEveryEntryBlockedByALaterOne_data();
    void putsBackEveryEntryBlockedByALaterOne();
    void goesOnWhenMemoryRunsShortAtARename();
    void endsWholeWithNoMemoryLeftAfterItsFirstRename();
    void syncsWhatItPutBackWhenMemoryCutsItShort();
    void goesOnPastAFailedRenameAndRetriesIt_data();
    void goesOnPastAFailedRenameAndRetriesIt();
    void unreadableEntriesPutNothingBackAndSayWhy();
    void isUsedUpAndReplacedByTheNextCompletedRun();
    void nameFilterHoldsWhatAPlainSetHolds();
    void refusesWhatTheFileSystemCannotTellApart_data();
    void refusesWhatTheFileSystemCannotTellApart();
    void leavesAloneANewFileGivenTheRunsInodeNumber();
    void leavesAloneAFileOfAnotherVolumeWithTheRunsInodeNumber();
    void refusesWhatASystemTimeSetBackLeavesUntold_data();
    void refusesWhatASystemTimeSetBackLeavesUntold();
    void putsBackFilesBornOfTheRunsOwnRenames();
};

void TestUndo::takesBackInListOrderAndChangesNoState()
{
    RunHarness h;
    runAddUnderscore(h);
    const QString workPathBefore = h.run.state().strWorkpath;
    const QStringList oldNamesBefore = h.oldNames();
    const QStringList newNamesBefore = h.newNames();

    h.run.cmdUndo_Click();

    QCOMPARE(h.renamer.calls,
        (QStringList { u"_a.txt → a.txt"_s, u"_b.txt → b.txt"_s, u"_c.txt → c.txt"_s }));
    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
    QCOMPARE(h.view.events, (QStringList { kFinished, kUndoOff })); // no status text
    QCOMPARE(h.run.state().strWorkpath, workPathBefore);
    QCOMPARE(h.oldNames(), oldNamesBefore);
    QCOMPARE(h.newNames(), newNamesBefore);
    // The list is not read again: it holds the names of the run's read until the next click.
    QCOMPARE(h.files.count(), 3);
    QCOMPARE(h.files.names().name(0), u"a.txt"_s);
}

void TestUndo::afterAddOnEmptyFolderRenamesNothing()
{
    RunHarness h;
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.takeEvents().last(), kFinished);

    h.run.cmdUndo_Click();

    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.view.events, (QStringList { kFinished, kUndoOff }));
}

void TestUndo::putsBackOnlyTheFilesTheRunRenamed_data()
{
    QTest::addColumn<QStringList>("names"); // a replace run turns each "a" into "x"
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("every name changed") << QStringList { u"a1"_s, u"a2"_s, u"a3"_s }
                                        << QStringList { u"x1 → a1"_s, u"x2 → a2"_s, u"x3 → a3"_s };
    QTest::newRow("the first kept")
        << QStringList { u"b1"_s, u"ca"_s, u"da"_s } << QStringList { u"cx → ca"_s, u"dx → da"_s };
    QTest::newRow("one in the middle kept")
        << QStringList { u"a1"_s, u"b1"_s, u"ca"_s } << QStringList { u"x1 → a1"_s, u"cx → ca"_s };
    QTest::newRow("only the last changed")
        << QStringList { u"b1"_s, u"c1"_s, u"da"_s } << QStringList { u"dx → da"_s };
    QTest::newRow("none changed") << QStringList { u"b1"_s, u"c1"_s } << QStringList {};
}

// A file whose name the run left as it was has nothing to put back; every other file is put back
// from its own slot of the tables.
void TestUndo::putsBackOnlyTheFilesTheRunRenamed()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, calls);

    RunHarness h;
    QVERIFY(h.folder.create(names));
    RunFields fields;
    fields.searchText = u"a"_s;
    fields.replaceText = u"x"_s;
    fields.replaceExact = true;
    h.click(RunOperation::ConvName, fields);
    QCOMPARE(h.view.takeEvents().last(), kFinished);
    h.renamer.calls.clear();

    h.run.cmdUndo_Click();

    QCOMPARE(h.renamer.calls, calls);
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.view.events, (QStringList { kFinished, kUndoOff }));
}

void TestUndo::undoesTheCompletedRunAfterLaterClicks_data()
{
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QSet<int>>("failAt"); // renames of the later click that fail

    RunFields replaceAll;
    replaceAll.searchText = u"_"_s;
    RunFields emptyName; // the whole name replaced by nothing
    emptyName.searchText = u"_b.txt"_s;
    RunFields badCount;
    badCount.deleteCount = u"x"_s;

    QTest::newRow("rejected add") << RunOperation::AddName << addFields(QString()) << QSet<int>();
    QTest::newRow("rejected replace") << RunOperation::ConvName << RunFields() << QSet<int>();
    QTest::newRow("rejected range, no text")
        << RunOperation::ConvRange << RunFields() << QSet<int>();
    QTest::newRow("rejected delete") << RunOperation::DelRange << badCount << QSet<int>();
    QTest::newRow("taken back after a failed rename")
        << RunOperation::ConvName << replaceAll << QSet<int> { 3 };
    QTest::newRow("taken back after an empty name")
        << RunOperation::ConvName << emptyName << QSet<int>();
    QTest::newRow("taken back, a take-back failing")
        << RunOperation::AddName << addFields(u"+"_s) << QSet<int> { 2, 3 };
}

void TestUndo::undoesTheCompletedRunAfterLaterClicks()
{
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QSet<int>, failAt);

    RunHarness h;
    runAddUnderscore(h);
    h.renamer.failAt = failAt;
    h.click(operation, fields);
    QVERIFY(!h.view.takeEvents().contains(kUndoOff));
    h.renamer.failAt.clear();
    const Contents left = h.folder.contents();

    h.run.cmdUndo_Click();

    if (left.contains(u"_a.txt"_s)) {
        QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
        QCOMPARE(h.view.events, (QStringList { kFinished, kUndoOff }));
    } else {
        // The failed take-back left "+_a.txt" behind: the undo finds no "_a.txt" and says so.
        QCOMPARE(h.folder.contents(),
            (Contents {
                { u"+_a.txt"_s, "a.txt" }, { u"b.txt"_s, "b.txt" }, { u"c.txt"_s, "c.txt" } }));
        QCOMPARE(h.view.events.size(), 2);
        QVERIFY2(h.view.events.first().startsWith(kUndoIncomplete + u"\n_a.txt → a.txt（"_s),
            qPrintable(h.view.events.first()));
    }
}

void TestUndo::leavesAloneAndNamesWhatChangedSinceTheRun_data()
{
    QTest::addColumn<QString>("change"); // what someone did to the folder after the run
    QTest::addColumn<Contents>("expected");
    QTest::addColumn<QString>("reported");

    QTest::newRow("file of the last entry removed")
        << u"remove"_s << Contents { { u"a.txt"_s, "a.txt" }, { u"b.txt"_s, "b.txt" } }
        << u"_c.txt → c.txt（"_s;
    QTest::newRow("file renamed by someone else")
        << u"rename"_s
        << Contents { { u"a.txt"_s, "a.txt" }, { u"other"_s, "b.txt" }, { u"c.txt"_s, "c.txt" } }
        << u"_b.txt → b.txt（"_s;
    QTest::newRow("another file put under the new name")
        << u"replace"_s
        << Contents { { u"a.txt"_s, "a.txt" }, { u"other"_s, "b.txt" }, { u"_b.txt"_s, "new" },
               { u"c.txt"_s, "c.txt" } }
        << u"_b.txt → b.txt（実行後に同じ名前の別のファイルに置き換えられています）"_s;
    // ext4 gives the freed inode number to the new file at once, most times.
    QTest::newRow("file removed, a new one made under its name")
        << u"recreate"_s
        << Contents { { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "new" }, { u"c.txt"_s, "c.txt" } }
        << u"_b.txt → b.txt（実行後に同じ名前の別のファイルに置き換えられています）"_s;
    QTest::newRow("another file under the old name")
        << u"occupy"_s
        << Contents { { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "b.txt" }, { u"b.txt"_s, "new" },
               { u"c.txt"_s, "c.txt" } }
        << u"_b.txt → b.txt（"_s;
}

void TestUndo::leavesAloneAndNamesWhatChangedSinceTheRun()
{
    QFETCH(QString, change);
    QFETCH(Contents, expected);
    QFETCH(QString, reported);

    RunHarness h;
    runAddUnderscore(h);
    if (change == u"remove")
        QVERIFY(QFile::remove(h.folder.path() + u"_c.txt"_s));
    if (change == u"recreate") {
        QVERIFY(QFile::remove(h.folder.path() + u"_b.txt"_s));
        QVERIFY(h.folder.create(u"_b.txt"_s, "new"));
    }
    if (change == u"rename" || change == u"replace")
        QVERIFY(renameOnDisk(h.folder, u"_b.txt"_s, u"other"_s));
    if (change == u"replace")
        QVERIFY(h.folder.create(u"_b.txt"_s, "new"));
    if (change == u"occupy")
        QVERIFY(h.folder.create(u"b.txt"_s, "new"));

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(), expected);
    QCOMPARE(h.view.events.size(), 2);
    const QString box = h.view.events.first();
    QVERIFY2(box.startsWith(kUndoIncomplete + u"\n"_s + reported), qPrintable(box));
    QCOMPARE(box.count(u'\n'), 3); // the one file and no other
    QCOMPARE(h.view.events.last(), kUndoOff);
}

void TestUndo::putsBackEveryEntryBlockedByALaterOne_data()
{
    QTest::addColumn<QStringList>("names"); // an add run puts "a" in front of each
    QTest::addColumn<QSet<int>>("failAt"); // renames of the undo that fail
    // In list order, except that an entry whose old name another entry's new name holds goes
    // right after that entry.
    QTest::addColumn<QStringList>("calls");

    // "ab" comes first in the list and became "aab"; "b" then took the freed name "ab". Taken back
    // in list order, "aab" meets "ab" still held until "b" has its name back.
    QTest::newRow("one blocked entry") << QStringList { u"ab"_s, u"b"_s } << QSet<int> {}
                                       << QStringList { u"ab → b"_s, u"aab → ab"_s };
    // "aaab" waits for "aab", which waits for "ab": freeing one name frees the next.
    QTest::newRow("a chain of blocked entries") << QStringList { u"aab"_s, u"ab"_s,
        u"b"_s } << QSet<int> {} << QStringList { u"ab → b"_s, u"aab → ab"_s, u"aaab → aab"_s };
    // Both "aab" and "aac" are blocked; one that goes through must not end the other's wait.
    QTest::newRow("two blocked entries side by side")
        << QStringList { u"ab"_s, u"ac"_s, u"b"_s, u"c"_s } << QSet<int> {}
        << QStringList { u"ab → b"_s, u"aab → ab"_s, u"ac → c"_s, u"aac → ac"_s };
    // The entry holding the name fails: the one waiting for it is not tried until the retry has
    // freed the name, and then right after it.
    QTest::newRow("the holder fails once")
        << QStringList { u"ab"_s, u"b"_s, u"c"_s } << QSet<int> { 1 }
        << QStringList { u"ab → b"_s, u"ac → c"_s, u"ab → b"_s, u"aab → ab"_s };
}

void TestUndo::putsBackEveryEntryBlockedByALaterOne()
{
    QFETCH(QStringList, names);
    QFETCH(QSet<int>, failAt);
    QFETCH(QStringList, calls);

    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::AddName, addFields(u"a"_s));
    QCOMPARE(h.view.takeEvents().last(), kFinished);
    h.renamer.calls.clear();
    h.renamer.failAt = failAt;

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.view.events, (QStringList { kFinished, kUndoOff }));
    // No rename is tried while its old name is still held.
    QCOMPARE(h.renamer.calls, calls);
}

void TestUndo::goesOnPastAFailedRenameAndRetriesIt_data()
{
    QTest::addColumn<QSet<int>>("failAt");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<Contents>("expected");

    QTest::newRow("fails once, put back on the retry")
        << QSet<int> { 2 }
        << QStringList { u"_a.txt → a.txt"_s, u"_b.txt → b.txt"_s, u"_c.txt → c.txt"_s,
               u"_b.txt → b.txt"_s }
        << TestFolder::untouched(kThree);
    // Retried last entry first: the first retry puts back "_b.txt" only; the pass after it tries
    // "_c.txt" once more.
    QTest::newRow("fails on the first retry, put back on the next")
        << QSet<int> { 2, 3, 4 }
        << QStringList { u"_a.txt → a.txt"_s, u"_b.txt → b.txt"_s, u"_c.txt → c.txt"_s,
               u"_c.txt → c.txt"_s, u"_b.txt → b.txt"_s, u"_c.txt → c.txt"_s }
        << TestFolder::untouched(kThree);
    // A retry pass goes on past the entry it puts back: "_a.txt" is tried before "_c.txt" again.
    QTest::newRow("a retry pass goes on past its first success")
        << QSet<int> { 1, 2, 3, 4 }
        << QStringList { u"_a.txt → a.txt"_s, u"_b.txt → b.txt"_s, u"_c.txt → c.txt"_s,
               u"_c.txt → c.txt"_s, u"_b.txt → b.txt"_s, u"_a.txt → a.txt"_s, u"_c.txt → c.txt"_s }
        << TestFolder::untouched(kThree);
    QTest::newRow("fails on the retry too")
        << QSet<int> { 2, 4 }
        << QStringList { u"_a.txt → a.txt"_s, u"_b.txt → b.txt"_s, u"_c.txt → c.txt"_s,
               u"_b.txt → b.txt"_s }
        << Contents { { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "b.txt" }, { u"c.txt"_s, "c.txt" } };
}

void TestUndo::goesOnPastAFailedRenameAndRetriesIt()
{
    QFETCH(QSet<int>, failAt);
    QFETCH(QStringList, calls);
    QFETCH(Contents, expected);

    RunHarness h;
    runAddUnderscore(h);
    h.renamer.failAt = failAt;

    h.run.cmdUndo_Click();

    QCOMPARE(h.renamer.calls, calls);
    QCOMPARE(h.folder.contents(), expected);
    const QString box = h.view.events.first();
    if (expected == TestFolder::untouched(kThree))
        QCOMPARE(box, kFinished);
    else
        QCOMPARE(box, kUndoIncomplete + u"\n_b.txt → b.txt（injected failure）"_s);
    QCOMPARE(h.view.events.last(), kUndoOff);
}

void TestUndo::unreadableEntriesPutNothingBackAndSayWhy()
{
    RunHarness<FaultyFileList> h;
    runAddUnderscore(h);
    h.files.failLookups = true;

    h.run.cmdUndo_Click();

    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.names(), (QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s }));
    QCOMPARE(h.view.events,
        (QStringList { kUndoIncomplete + u"\n_a.txt → a.txt（Permission denied）"_s
                + u"\n_b.txt → b.txt（Permission denied）"_s
                + u"\n_c.txt → c.txt（Permission denied）"_s,
            kUndoOff }));
}

void TestUndo::goesOnWhenMemoryRunsShortAtARename()
{
    RunHarness h;
    runAddUnderscore(h);
    h.renamer.outOfMemoryAt = { 2, 4 }; // _b.txt, at its first try and at its retry

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(),
        (Contents { { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "b.txt" }, { u"c.txt"_s, "c.txt" } }));
    QCOMPARE(h.view.events,
        (QStringList { kUndoIncomplete + u"\n_b.txt → b.txt（メモリが足りません）"_s, kUndoOff }));
}

// From the undo's first rename to its end no memory is to be had through operator new, while
// half of the run's files, put back by hand, are missing under their new names: the undo still
// puts back all it may, and names each of the others with its reason.
void TestUndo::endsWholeWithNoMemoryLeftAfterItsFirstRename()
{
    constexpr int kFiles = 200;
    RunHarness h;
    const QStringList names = numberedNames(kFiles);
    runAddUnderscore(h, names);
    QString missing;
    for (int i = 0; i < kFiles; i += 2) {
        QVERIFY(renameOnDisk(h.folder, u"_"_s + names.at(i), names.at(i)));
        missing += u"\n_%1 → %1（実行後にファイルが見つからなくなっています）"_s.arg(names.at(i));
    }
    std::optional<ExhaustedMemory> exhausted;
    h.renamer.beforeCall = [&](int) {
        if (!exhausted)
            exhausted.emplace();
    };

    h.run.cmdUndo_Click();
    exhausted.reset();

    QCOMPARE(h.folder.names(), names);
    QCOMPARE(h.view.events.size(), 3);
    QVERIFY2(h.view.events.at(0).startsWith(kUndoIncomplete), qPrintable(h.view.events.at(0)));
    QCOMPARE(h.view.events.at(1),
        u"details: 次のファイルは元の名前に戻せませんでした（現在の名前 → 元の名前）。"_s
            + missing);
    QCOMPARE(h.view.events.at(2), kUndoOff);
}

// Memory runs short where the undo cannot note it against a file (here as it shows its
// progress): it stops there, and what it put back is synced before the box that says so.
void TestUndo::syncsWhatItPutBackWhenMemoryCutsItShort()
{
    constexpr int kFiles = 200;
    RunHarness h;
    const QStringList names = numberedNames(kFiles);
    runAddUnderscore(h, names);
    // Time passes during the 70th rename, so the progress due before the 129th finds no memory.
    h.renamer.beforeCall = [&](int call) {
        if (call == 70)
            h.clock.now += 1000;
    };
    h.view.onProgress = [] { throw std::bad_alloc(); };
    h.renamer.onSync
        = [&] { h.view.events.append(u"sync after %1 renames"_s.arg(h.renamer.calls.size())); };

    h.run.cmdUndo_Click();

    QCOMPARE(h.view.events,
        (QStringList { u"sync after 128 renames"_s,
            RecordingView::box(
                kErrorTitle, u"元に戻せなかったファイルがあります。\n\nメモリが足りません"_s),
            kUndoOff }));
    QStringList expected = names;
    for (int i = 128; i < kFiles; ++i)
        expected[i] = u"_"_s + names.at(i);
    expected.sort();
    QCOMPARE(h.folder.names(), expected);
}

void TestUndo::isUsedUpAndReplacedByTheNextCompletedRun()
{
    RunHarness h;
    runAddUnderscore(h);
    h.click(RunOperation::AddName, addFields(u"+"_s));
    h.run.cmdUndo_Click(); // takes back only the second run
    QCOMPARE(h.folder.names(), (QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s }));
    h.view.events.clear();
    h.renamer.calls.clear();

    h.run.cmdUndo_Click(); // nothing is left to take back

    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.view.events, QStringList { kUndoOff });
    QCOMPARE(h.folder.names(), (QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s }));
}

enum class Fault { NoInodes, NoBirthTimes };
Q_DECLARE_METATYPE(Fault)

void TestUndo::refusesWhatTheFileSystemCannotTellApart_data()
{
    QTest::addColumn<Fault>("fault");
    // FUSE file systems such as exFAT give every entry the same made-up inode number.
    QTest::newRow("no inode numbers") << Fault::NoInodes;
    // Inode numbers are given again to new files, and nothing tells when a file was made.
    QTest::newRow("no birth times") << Fault::NoBirthTimes;
}

void TestUndo::refusesWhatTheFileSystemCannotTellApart()
{
    QFETCH(Fault, fault);

    RunHarness<FaultyFileList> h;
    h.files.noInodes = fault == Fault::NoInodes;
    h.files.noBirthTimes = fault == Fault::NoBirthTimes;
    runAddUnderscore(h);

    h.run.cmdUndo_Click();

    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.names(), (QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s }));
    const QString reason
        = u"（このファイルシステムでは実行時のファイルと後から置かれたファイルを見分けられないため、戻していません）"_s;
    QCOMPARE(h.view.events,
        (QStringList { kUndoIncomplete + u"\n_a.txt → a.txt"_s + reason + u"\n_b.txt → b.txt"_s
                + reason + u"\n_c.txt → c.txt"_s + reason,
            kUndoOff }));
}

// A file system that gives the run's inode number to the newcomer every time, not only most times
// as ext4 does: the birth time after the run's read tells it apart.
void TestUndo::leavesAloneANewFileGivenTheRunsInodeNumber()
{
    RunHarness<FaultyFileList> h;
    runAddUnderscore(h);
    h.files.reportedInode.insert(
        u"_b.txt"_s, h.files.identities().at(1).file); // b.txt at the click
    QVERIFY(QFile::remove(h.folder.path() + u"_b.txt"_s));
    QVERIFY(h.folder.create(u"_b.txt"_s, "new"));

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(),
        (Contents { { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "new" }, { u"c.txt"_s, "c.txt" } }));
    QCOMPARE(h.view.events,
        (QStringList { kUndoIncomplete
                + u"\n_b.txt → b.txt（実行後に同じ名前の別のファイルに置き換えられています）"_s,
            kUndoOff }));
}

// A file under the run's new name with the run's inode number and birth time, but on another
// volume (a file system mounted over the folder's place, say), is another file.
void TestUndo::leavesAloneAFileOfAnotherVolumeWithTheRunsInodeNumber()
{
    RunHarness<FaultyFileList> h;
    runAddUnderscore(h);
    h.files.reportedVolume.insert(u"_b.txt"_s, h.files.identities().volume + 1);

    h.run.cmdUndo_Click();

    QCOMPARE(h.renamer.calls, (QStringList { u"_a.txt → a.txt"_s, u"_c.txt → c.txt"_s }));
    QCOMPARE(h.view.events,
        (QStringList {
            kUndoIncomplete + u"\n_b.txt → b.txt（"_s + kReplacedSinceRun + u"）"_s, kUndoOff }));
}

void TestUndo::refusesWhatASystemTimeSetBackLeavesUntold_data()
{
    constexpr qint64 hour = qint64(3600) * 1000 * kFileClockUnitsPerMs;
    QTest::addColumn<qint64>("aheadAtRun"); // how far the system time was ahead of the stamps
    QTest::addColumn<qint64>("aheadAtUndo");
    QTest::addColumn<Contents>("expected");
    QTest::addColumn<QString>("reported");

    // Set back a day after the run, an hour more after the newcomer: births since an hour before
    // the run's end tell nothing, the newcomer's and those of the run's files alike.
    const QString setBack = u"（"_s + RunMessages::kClockSetBackSinceRun + u"）"_s;
    QTest::newRow("system time set back past the run's end")
        << 24 * hour << -hour
        << Contents { { u"_a.txt"_s, "a.txt" }, { u"_b.txt"_s, "new" }, { u"_c.txt"_s, "c.txt" } }
        << u"\n_a.txt → a.txt"_s + setBack + u"\n_b.txt → b.txt"_s + setBack + u"\n_c.txt → c.txt"_s
            + setBack;
    // Set forward, the newcomer is born after the run's end as before.
    QTest::newRow("system time set forward")
        << qint64(0) << 24 * hour
        << Contents { { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "new" }, { u"c.txt"_s, "c.txt" } }
        << u"\n_b.txt → b.txt（"_s + RunMessages::kReplacedSinceRun + u"）"_s;
}

// The newcomer is given the run's inode number, so only its birth time tells it apart, and the
// system time was set between the run and the undo.
void TestUndo::refusesWhatASystemTimeSetBackLeavesUntold()
{
    QFETCH(qint64, aheadAtRun);
    QFETCH(qint64, aheadAtUndo);
    QFETCH(Contents, expected);
    QFETCH(QString, reported);
    if (kListingGivesBirthTimes)
        QSKIP("the listing gives the birth times, which the undo compares as they are");

    RunHarness<FaultyFileList> h;
    h.clock.fileClockAhead = aheadAtRun;
    runAddUnderscore(h);
    h.files.reportedInode.insert(u"_b.txt"_s, h.files.identities().at(1).file);
    QVERIFY(QFile::remove(h.folder.path() + u"_b.txt"_s));
    QVERIFY(h.folder.create(u"_b.txt"_s, "new"));
    h.clock.fileClockAhead = aheadAtUndo;

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(), expected);
    QCOMPARE(h.view.events, (QStringList { kUndoIncomplete + reported, kUndoOff }));
}

// On overlayfs the run's renames copy its files up, so they are born during the run: they are
// still the run's files.
void TestUndo::putsBackFilesBornOfTheRunsOwnRenames()
{
    RunHarness<CopiedUpFileList> h;
    QList<qint64> renamedAt;
    h.renamer.beforeCall = [&](int) { renamedAt.append(fileClockBoundary().time); };
    runAddUnderscore(h);
    QCOMPARE(renamedAt.size(), 3);
    for (int i = 0; i < 3; ++i)
        h.files.copiedUpAt.insert(u"_"_s + kThree.at(i), renamedAt.at(i));
    h.renamer.beforeCall = nullptr;

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
    QCOMPARE(h.view.events, (QStringList { kFinished, kUndoOff }));
}

// The undo's filter of new names against a plain set of them: every name the set holds, the
// filter might hold; of the names it does not hold, few pass. Camera names, names that differ in
// their last byte or in one letter's case, chains of one letter and names that are not ASCII.
void TestUndo::nameFilterHoldsWhatAPlainSetHolds()
{
    FileNamePool names;
    for (int i = 0; i < 20000; ++i) {
        names.append(QStringView(u"IMG_%1.JPG"_s.arg(i, 5, 10, QChar(u'0'))));
        names.append(QStringView(u"img_%1.jpg"_s.arg(i, 5, 10, QChar(u'0'))));
        names.append(QStringView(QString(i % 240 + 1, u'a') + u"b%1"_s.arg(i / 240)));
        names.append(QStringView(u"写真%1.jpg"_s.arg(i)));
    }
    NameFilter filter(names.count() / 2);
    QSet<QByteArray> plain;
    for (qsizetype i = 0; i < names.count(); i += 2) {
        filter.add(names.at(i));
        plain.insert(names.at(i).bytes().toByteArray());
    }
    int others = 0;
    int passed = 0;
    for (qsizetype i = 0; i < names.count(); ++i) {
        const bool held = plain.contains(names.at(i).bytes().toByteArray());
        QCOMPARE(held, i % 2 == 0);
        if (held) {
            QVERIFY(filter.mightHold(names.at(i)));
        } else {
            ++others;
            passed += filter.mightHold(names.at(i)) ? 1 : 0;
        }
    }
    QVERIFY2(passed * 100 < others * 4, qPrintable(u"%1 of %2"_s.arg(passed).arg(others)));
}

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
