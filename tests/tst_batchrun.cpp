// The run pattern shared by every operation: the click's preparation, the take-back after a
// failed rename, and the folders a click cannot work on.
#include "platform/FileList.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QDir>
#include <QTest>

#include <new>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

const QStringList kThree { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };

// How a rename call fails: the system refuses it, or no memory is left for its work.
enum class Fault { Refused, OutOfMemory };

// The work whose end a test watches: a run that completes, one taken back after its third rename,
// one refused before its first, and the undo of a completed run.
enum class WorkEnd { Completed, TakenBack, RefusedAtOnce, Undone };

// The real file list, except that no memory is left for the read, or for the run's copy of the
// names.
class ShortOfMemoryFileList final : public FileList {
public:
    void read(const FolderHandle &folder) override
    {
        if (readFails)
            throw std::bad_alloc();
        m_real.read(folder);
    }
    int count() const override { return m_real.count(); }
    FileNamePool names() const override
    {
        if (namesFail)
            throw std::bad_alloc();
        return m_real.names();
    }
    FileIdentities identities() const override { return m_real.identities(); }
    std::optional<FileId> currentIdentity(const FolderHandle &folder, NativeFileName name) override
    {
        return m_real.currentIdentity(folder, name);
    }
    int unshownCount() const override { return m_real.unshownCount(); }

    bool readFails = false;
    bool namesFail = false;

private:
    FolderFileList m_real;
};

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(WorkEnd)

class TestBatchRun : public QObject {
    Q_OBJECT

private slots:
    void failedRenameIsTakenBackNewestFirst_data();
    void failedRenameIsTakenBackNewestFirst();
    void takeBackGoesOnAndNamesWhatItCouldNotPutBack();
    void nameOverTheFileSystemsLimitRenamesNothing_data();
    void nameOverTheFileSystemsLimitRenamesNothing();
    void nameTooLongForTheRealFileSystemRenamesNothing();
    void ruleNameAtTheLimitFitsAndOneUnitOverDoesNot_data();
    void ruleNameAtTheLimitFitsAndOneUnitOverDoesNot();
    void realFileSystemsLimitCountsBytes_data();
    void realFileSystemsLimitCountsBytes();
    void textWithSeparatorMovesNothingOutOfTheFolder_data();
    void textWithSeparatorMovesNothingOutOfTheFolder();
    void unreadableFolderRenamesNothing_data();
    void unreadableFolderRenamesNothing();
    void memoryShortBeforeTheFirstRenameRenamesNothing();
    void captionWithoutSeparatorGetsOne();
    void handlesMoreFilesThanSixteenBitCounts();
    void folderIsSyncedAfterTheLastRenameBeforeTheBox_data();
    void folderIsSyncedAfterTheLastRenameBeforeTheBox();
};

void TestBatchRun::failedRenameIsTakenBackNewestFirst_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("failing"); // the rename call that fails, from 1
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("newNames");
    for (const auto &[fault, label] :
        { std::pair(Fault::Refused, "refused"), std::pair(Fault::OutOfMemory, "out of memory") }) {
        QTest::addRow("first %s", label) << fault << 1 << QStringList { u"a.txt → _a.txt"_s }
                                         << QStringList { u"_a.txt"_s, {}, {}, {} };
        QTest::addRow("middle %s", label)
            << fault << 2
            << QStringList { u"a.txt → _a.txt"_s, u"b.txt → _b.txt"_s, u"_a.txt → a.txt"_s }
            << QStringList { u"_a.txt"_s, u"_b.txt"_s, {}, {} };
        QTest::addRow("last %s", label)
            << fault << 3
            << QStringList { u"a.txt → _a.txt"_s, u"b.txt → _b.txt"_s, u"c.txt → _c.txt"_s,
                   u"_b.txt → b.txt"_s, u"_a.txt → a.txt"_s }
            << QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s, {} };
    }
}

void TestBatchRun::failedRenameIsTakenBackNewestFirst()
{
    QFETCH(Fault, fault);
    QFETCH(int, failing);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, newNames);

    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    h.view.setStatus(kAddTextEmptyText); // an earlier rejection stays on the status line
    h.view.events.clear();
    (fault == Fault::Refused ? h.renamer.failAt : h.renamer.outOfMemoryAt) = { failing };
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
    QCOMPARE(h.renamer.calls, calls);
    // A shortage of memory is trapped like a refused rename; the box says what ran short.
    QCOMPARE(h.view.events,
        QStringList { fault == Fault::Refused
                ? trappedAt(calls.at(failing - 1), u"injected failure"_s)
                : kTrapped + u"\n\nメモリが足りません"_s });
    QCOMPARE(h.oldNames(), kThree + QStringList { QString() });
    QCOMPARE(h.newNames(), newNames);
}

void TestBatchRun::takeBackGoesOnAndNamesWhatItCouldNotPutBack()
{
    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    h.renamer.failAt = { 3, 4 }; // c.txt fails, then putting b.txt back fails too
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.renamer.calls,
        (QStringList { u"a.txt → _a.txt"_s, u"b.txt → _b.txt"_s, u"c.txt → _c.txt"_s,
            u"_b.txt → b.txt"_s, u"_a.txt → a.txt"_s }));
    QCOMPARE(h.folder.contents(),
        (QMap<QString, QByteArray> {
            { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "b.txt" }, { u"c.txt"_s, "c.txt" } }));
    QCOMPARE(h.view.events.size(), 1);
    const QString box = h.view.events.first();
    QVERIFY2(box.startsWith(trappedAt(u"c.txt → _c.txt"_s, u"injected failure"_s) + u"\n\n"_s),
        qPrintable(box));
    QVERIFY2(box.contains(u"_b.txt → b.txt（injected failure）"_s), qPrintable(box));
    QVERIFY2(!box.contains(u"_a.txt"_s), qPrintable(box));
}

void TestBatchRun::nameOverTheFileSystemsLimitRenamesNothing_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<qsizetype>("limit"); // as the file system reports it, in bytes on Linux
    QTest::addColumn<QString>("tooLong"); // "old → new", or empty when the run completes
    const RunFields add = addFields(u"_"_s);
    QTest::newRow("first name over")
        << kThree << RunOperation::AddName << add << qsizetype(5) << u"a.txt → _a.txt"_s;
    // The names before it would fit: still none of them is renamed.
    QTest::newRow("last name over")
        << QStringList { u"a.txt"_s, u"b.txt"_s, u"cc.txt"_s } << RunOperation::AddName << add
        << qsizetype(6) << u"cc.txt → _cc.txt"_s;
    QTest::newRow("every name at the limit")
        << kThree << RunOperation::AddName << add << qsizetype(6) << QString();
    // A name over the limit that the file system holds all the same (it counts otherwise) is
    // measured only where the run would change it.
    const QStringList longBeside { u"long-name.txt"_s, u"p.jpg"_s };
    RunFields replace;
    replace.searchText = u"jpg"_s;
    replace.replaceText = u"JPG"_s;
    QTest::newRow("name over the limit left as it is")
        << longBeside << RunOperation::ConvName << replace << qsizetype(10) << QString();
    replace.searchText = u"txt"_s;
    replace.replaceText = u"TXT"_s;
    QTest::newRow("name over the limit changed")
        << longBeside << RunOperation::ConvName << replace << qsizetype(10)
        << u"long-name.txt → long-name.TXT"_s;
}

// Some drivers (FAT through FUSE) lose the file at a name longer than they hold instead of
// refusing it: such a name stops the run before its first rename, as a refused rename would.
void TestBatchRun::nameOverTheFileSystemsLimitRenamesNothing()
{
    QFETCH(QStringList, names);
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(qsizetype, limit);
    QFETCH(QString, tooLong);

    RunHarness h;
    QVERIFY(h.folder.create(names));
    h.renamer.limit = FileNameLimit { limit };
    h.click(operation, fields);

    if (tooLong.isEmpty()) {
        QCOMPARE(h.view.events, kCompleted);
        return;
    }
    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.view.events,
        QStringList { trappedAt(tooLong,
            u"ファイルシステムの上限（%1）より長い名前になるため、どのファイルの名前も変更して"
            u"いません"_s.arg(limit)) });
}

// The same with the temporary folder's own file system, which holds no name of 300 characters.
void TestBatchRun::nameTooLongForTheRealFileSystemRenamesNothing()
{
    RunHarness h;
    const QStringList names { u"a.txt"_s, u"b.txt"_s };
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::AddName, addFields(QString(300, u'x')));

    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.view.events.size(), 1);
    QVERIFY2(h.view.events.first().startsWith(trappedAt(
                 u"a.txt → "_s + QString(300, u'x') + u"a.txt"_s, u"ファイルシステムの上限（"_s)
                                                  .chopped(1)),
        qPrintable(h.view.events.first()));
}

void TestBatchRun::ruleNameAtTheLimitFitsAndOneUnitOverDoesNot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    // Every rule below makes "aあい.txt": 13 bytes on Linux, 8 UTF-16 units on Windows.
    QTest::newRow("before the last four")
        << u"a.txt"_s << RunOperation::AddName << addFields(u"あい"_s, AddPlace::BeforeLastFour);
    RunFields replace;
    replace.searchText = u"b"_s;
    replace.replaceText = u"あい"_s;
    QTest::newRow("replace") << u"ab.txt"_s << RunOperation::ConvName << replace;
    RunFields range;
    range.rangeStart = u"["_s;
    range.rangeEnd = u"]"_s;
    range.rangeReplace = u"あい"_s;
    QTest::newRow("range") << u"a[x].txt"_s << RunOperation::ConvRange << range;
    RunFields deletion;
    deletion.deleteCount = u"2"_s;
    deletion.deleteSide = DeleteSide::Front;
    QTest::newRow("delete") << u"zzaあい.txt"_s << RunOperation::DelRange << deletion;
}

// A name made by a rule is measured in the file system's own units, as the joined add's is: one
// of exactly the limit is renamed, one unit less of limit refuses the run before its first rename.
void TestBatchRun::ruleNameAtTheLimitFitsAndOneUnitOverDoesNot()
{
    QFETCH(QString, name);
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    const QString newName = u"aあい.txt"_s;
    const qsizetype units
        = sizeof(FileNameUnit) == 1 ? newName.toUtf8().size() : qsizetype(newName.size());

    for (const qsizetype limit : { units, units - 1 }) {
        RunHarness h;
        QVERIFY(h.folder.create(name));
        h.renamer.limit = FileNameLimit { limit };
        h.click(operation, fields);
        if (limit == units) {
            QCOMPARE(h.view.events, kCompleted);
            QCOMPARE(h.folder.names(), QStringList { newName });
            continue;
        }
        QVERIFY(h.renamer.calls.isEmpty());
        QCOMPARE(h.folder.names(), QStringList { name });
        QCOMPARE(h.view.events,
            QStringList { trappedAt(name + u" → "_s + newName,
                u"ファイルシステムの上限（%1）より長い名前になるため、どのファイルの名前も変更"
                u"していません"_s.arg(limit)) });
    }
}

void TestBatchRun::realFileSystemsLimitCountsBytes_data()
{
    QTest::addColumn<QString>("text"); // added in front of "a.txt"
    QTest::addColumn<bool>("fits");
    const QString hiragana(83, QChar(u'あ')); // 249 bytes of UTF-8
    QTest::newRow("255 bytes") << hiragana + u"x"_s << true;
    QTest::newRow("256 bytes") << hiragana + u"xx"_s << false;
}

// The temporary folder's file system (ext4, tmpfs) holds 255 bytes of a name, however few
// characters they make.
void TestBatchRun::realFileSystemsLimitCountsBytes()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    if constexpr (sizeof(FileNameUnit) != 1)
        QSKIP("names are UTF-16 here, and so is their limit");

    RunHarness h;
    QVERIFY(h.folder.create(u"a.txt"_s));
    h.click(RunOperation::AddName, addFields(text));

    if (fits) {
        QCOMPARE(h.view.events, kCompleted);
        QCOMPARE(h.folder.names(), QStringList { text + u"a.txt"_s });
        return;
    }
    QCOMPARE(h.folder.names(), QStringList { u"a.txt"_s });
    QCOMPARE(h.view.events,
        QStringList { trappedAt(u"a.txt → "_s + text + u"a.txt"_s,
            u"ファイルシステムの上限（255）より長い名前になるため、どのファイルの名前も変更して"
            u"いません"_s) });
}

void TestBatchRun::textWithSeparatorMovesNothingOutOfTheFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<AddPlace>("place");
    QTest::newRow("into a subfolder") << u"sub/"_s << AddPlace::Front;
    QTest::newRow("into the parent") << u"../"_s << AddPlace::Front;
    QTest::newRow("a bare separator") << u"/"_s << AddPlace::Back;
}

void TestBatchRun::textWithSeparatorMovesNothingOutOfTheFolder()
{
    QFETCH(QString, text);
    QFETCH(AddPlace, place);

    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    QVERIFY(QDir(h.folder.path()).mkdir(u"sub"_s));
    h.click(RunOperation::AddName, addFields(text, place));

    const QString newName = place == AddPlace::Front ? text + u"a.txt"_s : u"a.txt"_s + text;
    QCOMPARE(
        h.view.events, QStringList { trappedAt(u"a.txt → "_s + newName, notAFileName(newName)) });
    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
    QVERIFY(QDir(h.folder.path() + u"sub"_s).isEmpty());
    QCOMPARE(h.folder.escaped(), QStringList());
}

void TestBatchRun::unreadableFolderRenamesNothing_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("removed folder") << u"gone/"_s;
    QTest::newRow("empty caption") << QString();
}

void TestBatchRun::unreadableFolderRenamesNothing()
{
    QFETCH(QString, caption);
    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    const QString workFolder = caption.isEmpty() ? caption : h.folder.path() + caption;
    h.run.cmdFrmmain_Click(RunOperation::AddName, workFolder, addFields(u"_"_s));

    QCOMPARE(h.view.events.size(), 1);
    QVERIFY2(
        h.view.events.first().startsWith(kFolderUnreadable), qPrintable(h.view.events.first()));
    // The folder once, not again inside the system's reason.
    if (!workFolder.isEmpty())
        QCOMPARE(h.view.events.first().count(workFolder), 1);
    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
}

// Short of memory for the click's listing, or for the old names before the first rename: nothing
// is renamed, and the box says what ran short.
void TestBatchRun::memoryShortBeforeTheFirstRenameRenamesNothing()
{
    RunHarness<ShortOfMemoryFileList> h;
    QVERIFY(h.folder.create(kThree));
    h.files.readFails = true;
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.takeEvents(),
        QStringList { kFolderUnreadable + u"\n"_s + h.folder.path() + u"\nメモリが足りません"_s });

    h.files.readFails = false;
    h.files.namesFail = true;
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.events, QStringList { kTrapped + u"\n\nメモリが足りません"_s });
    QVERIFY(h.renamer.calls.isEmpty());
    QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
}

void TestBatchRun::captionWithoutSeparatorGetsOne()
{
    RunHarness h;
    QVERIFY(h.folder.create(u"a"_s));
    QString caption = h.folder.path();
    caption.chop(1);
    h.run.cmdFrmmain_Click(RunOperation::AddName, caption, addFields(u"_"_s));
    // The folder handle's path, in the system's own separators.
    QCOMPARE(h.run.state().strWorkpath, QDir::toNativeSeparators(h.folder.path()));
    QCOMPARE(h.folder.names(), QStringList { u"_a"_s });
}

// The empty files "0" to "32768", made here or, where making them one by one is slow (under
// Wine), beforehand by the test's set-up in the folder KESTRIN_MANY_FILES names.
void TestBatchRun::handlesMoreFilesThanSixteenBitCounts()
{
    constexpr int count = 32769;
    RunHarness h;
    QString folder = qEnvironmentVariable("KESTRIN_MANY_FILES");
    if (folder.isEmpty()) {
        for (int i = 0; i < count; ++i)
            QVERIFY(h.folder.create(QString::number(i), QByteArray()));
        folder = h.folder.path();
    }
    const auto listed = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden); };
    QCOMPARE(listed().size(), count);
    QVERIFY(listed().contains(QString::number(count - 1)));
    // New names longer than 8.3 ones: where the folder folds case, Wine then finds each missing
    // without reading the whole folder.
    h.run.cmdFrmmain_Click(RunOperation::AddName, folder, addFields(u"renamed-"_s));

    QCOMPARE(h.view.events.last(), kFinished);
    const QStringList names = listed();
    QCOMPARE(names.size(), count);
    QVERIFY(std::all_of(
        names.begin(), names.end(), [](const QString &n) { return n.startsWith(u"renamed-"_s); }));
    QCOMPARE(h.run.state().arrOldname.count(), count);
}

void TestBatchRun::folderIsSyncedAfterTheLastRenameBeforeTheBox_data()
{
    QTest::addColumn<WorkEnd>("work");
    QTest::addColumn<bool>("syncFails");
    QTest::addColumn<QStringList>("events"); // "sync after <n> renames" among what the user sees

    const QString note = u"\n\n名前の変更がディスクに書き込まれたことを確認できませんでした。電源が"
                         u"切れると一部の変更が失われることがあります（injected sync failure）"_s;
    const QString trapped = trappedAt(u"c.txt → _c.txt"_s, u"injected failure"_s);
    for (const bool fails : { false, true }) {
        const QString tail = fails ? note : QString();
        const char *const how = fails ? ", the sync failing" : "";
        QTest::addRow("run completed%s", how)
            << WorkEnd::Completed << fails
            << QStringList { u"sync after 3 renames"_s, kReady, kUndoOn, kFinished + tail };
        // The take-back's two renames back come before the sync.
        QTest::addRow("run taken back%s", how)
            << WorkEnd::TakenBack << fails
            << QStringList { u"sync after 5 renames"_s, trapped + tail };
        QTest::addRow("undo%s", how)
            << WorkEnd::Undone << fails
            << QStringList { u"sync after 6 renames"_s, kFinished + tail, kUndoOff };
    }
    // Nothing renamed, nothing to sync.
    QTest::newRow("run refused before its first rename")
        << WorkEnd::RefusedAtOnce << true
        << QStringList { trappedAt(u"a.txt → _a.txt"_s,
               u"ファイルシステムの上限（5）より長い名前になるため、どのファイルの名前も変更して"
               u"いません"_s) };
}

// The box that reports a work's end tells what is on disk: the folder is synced after the work's
// last rename and before the box, and a sync that fails is said in the box.
void TestBatchRun::folderIsSyncedAfterTheLastRenameBeforeTheBox()
{
    QFETCH(WorkEnd, work);
    QFETCH(bool, syncFails);
    QFETCH(QStringList, events);

    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    if (work == WorkEnd::TakenBack)
        h.renamer.failAt = { 3 };
    if (work == WorkEnd::RefusedAtOnce)
        h.renamer.limit = FileNameLimit { 5 };
    h.renamer.onSync
        = [&] { h.view.events.append(u"sync after %1 renames"_s.arg(h.renamer.calls.size())); };
    const auto failSync = [&] {
        if (syncFails)
            h.renamer.syncFailure = u"injected sync failure"_s;
    };
    if (work != WorkEnd::Undone)
        failSync();
    h.click(RunOperation::AddName, addFields(u"_"_s));
    if (work == WorkEnd::Undone) {
        QCOMPARE(h.view.takeEvents().first(), u"sync after 3 renames"_s);
        failSync();
        h.run.cmdUndo_Click();
    }
    QCOMPARE(h.view.events, events);
}

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batchrun.moc"
