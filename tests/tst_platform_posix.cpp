// What only POSIX file systems can hold: hard links, special files, names that are not text,
// names that hide a file.
#include "platform/AddressSpace.h"
#include "platform/EndRequests.h"
#include "platform/FileNames.h"
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "platform/WorkConfinement.h"
#include "platform/posix/FolderReader.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FaultyFileList.h"
#include "tests/support/RunHarness.h"
#include "tests/support/SystemTools.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextName.h"
#include "tests/support/WorkThread.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const TestFolder &folder, const char *name)
{
    return QFile::encodeName(folder.path()) + name;
}

const QStringList kThree { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };

// A second path to a folder, other than its own.
enum class SecondPath { Symlink, BindMount, CaseVariant };

// What a thread tries beside a work folder "files" that holds "a" and the folder "sub", in the
// temporary folder that also holds the folder "other" with the file "s".
enum class Change {
    RenameWithin,
    MakeWithin,
    RemoveWithin,
    RenameToTheParent,
    RenameIntoAnotherFolder,
    RenameIntoASubfolder,
    RenameIntoIt,
    RenameInAnotherFolder,
    MakeInAnotherFolder,
    RemoveInAnotherFolder,
    LinkIntoAnotherFolder,
};

// Makes the change; 0 or the errno of the call that failed.
int makeChange(Change change, const TestFolder &folder)
{
    const QByteArray work = QFile::encodeName(folder.path());
    const QByteArray other = QFile::encodeName(folder.beside(u"other/"_s));
    const QByteArray parent = QFile::encodeName(folder.beside(QString()));
    const auto status = [](int result) { return result == 0 ? 0 : errno; };
    const auto make = [&](const QByteArray &path) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd < 0 ? errno : status(::close(fd));
    };
    switch (change) {
    case Change::RenameWithin:
        return status(::rename(work + "a", work + "b"));
    case Change::MakeWithin:
        return make(work + "new");
    case Change::RemoveWithin:
        return status(::unlink(work + "a"));
    case Change::RenameToTheParent:
        return status(::rename(work + "a", parent + "a"));
    case Change::RenameIntoAnotherFolder:
        return status(::rename(work + "a", other + "a"));
    case Change::RenameIntoASubfolder:
        return status(::rename(work + "a", work + "sub/a"));
    case Change::RenameIntoIt:
        return status(::rename(other + "s", work + "s"));
    case Change::RenameInAnotherFolder:
        return status(::rename(other + "s", other + "t"));
    case Change::MakeInAnotherFolder:
        return make(other + "new");
    case Change::RemoveInAnotherFolder:
        return status(::unlink(other + "s"));
    case Change::LinkIntoAnotherFolder:
        return status(::link(work + "a", other + "a"));
    }
    return EINVAL;
}

} // namespace

Q_DECLARE_METATYPE(SecondPath)
Q_DECLARE_METATYPE(Change)

class TestPlatformPosix : public QObject {
    Q_OBJECT

private slots:
    void renameRefusesSecondLinkOfSameFile();
    void unchangedNameOfLinkedFileCompletesTheRun();
    void listHoldsOnlyPlainVisibleTextNamedFiles();
    void listOrdersCaseVariantsByExactName();
    void ownFilesLeftOutWhateverPathReachesTheirFolder_data();
    void ownFilesLeftOutWhateverPathReachesTheirFolder();
    void folderSwappedDuringTheRunIsNotFollowed_data();
    void folderSwappedDuringTheRunIsNotFollowed();
    void runThatWouldHideFilesIsTakenBack();
    void addOfADotTextHidesOnlyInFront_data();
    void addOfADotTextHidesOnlyInFront();
    void ruleNameThatNoFileMayTakeIsRefused_data();
    void ruleNameThatNoFileMayTakeIsRefused();
    void caseOnlyRenameOntoAnotherFileIsRefused();
    void nameBeginningWithByteOrderMarkIsRenamed();
    void completionCountsFilesLeftOutForTheirNames();
    void endSignalsReachTheEventLoop();
    void endSignalLeavesABlockedCallOfAnotherThreadGoingOn();
    void undoPutsBackALinkToAFileOutside();
    void fifoInTheFolderPlaceIsRefusedAtOnce();
    void madeUpInodeNumbersTellNoFile_data();
    void madeUpInodeNumbersTellNoFile();
    void nameLengthCountsTheBytesOfTheFileName_data();
    void nameLengthCountsTheBytesOfTheFileName();
    void utf16LimitCountsTheUnitsOfTheFileName_data()
    {
        nameLengthCountsTheBytesOfTheFileName_data();
    }
    void utf16LimitCountsTheUnitsOfTheFileName();
    void newNameIsEncodedAsQtEncodesIt_data();
    void newNameIsEncodedAsQtEncodesIt();
    void undoGoesByTheFileClockWhateverTheFolderTime_data();
    void undoGoesByTheFileClockWhateverTheFolderTime();
    void confinedThreadChangesNothingBeyondItsFolder_data();
    void confinedThreadChangesNothingBeyondItsFolder();
    void wholeWorkSucceedsOnConfinedThreads();
    void largeBlockIsMappedApartAfterALargerOneIsFreed();
};

// Two names of one file are not a case-only change: renaming one onto the other would report
// success and leave both names in place.
void TestPlatformPosix::renameRefusesSecondLinkOfSameFile()
{
    TestFolder folder;
    QVERIFY(folder.create(u"a"_s));
    QCOMPARE(::link(bytesOf(folder, "a").constData(), bytesOf(folder, "A").constData()), 0);
    QVERIFY_THROWS_EXCEPTION(OperationError,
        NoReplaceRename().rename(FolderHandle(folder.path()), TextName(u"a"_s), TextName(u"A"_s)));
    QCOMPARE(folder.names(), (QStringList { u"A"_s, u"a"_s }));
}

// A name a run leaves as it is needs no rename, even for a file with a second hard link, which
// the kernel's no-replace rename would refuse as an existing target.
void TestPlatformPosix::unchangedNameOfLinkedFileCompletesTheRun()
{
    RunHarness h;
    QVERIFY(h.folder.create({ u"a.txt"_s, u"b.txt"_s }));
    QVERIFY(QDir(h.folder.path()).mkdir(u".links"_s));
    QCOMPARE(::link(bytesOf(h.folder, "a.txt").constData(),
                 bytesOf(h.folder, ".links/a.txt").constData()),
        0);
    RunFields fields;
    fields.searchText = u"b"_s;
    fields.replaceText = u"c"_s;
    h.click(RunOperation::ConvName, fields);

    QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(h.folder.names(), (QStringList { u".links"_s, u"a.txt"_s, u"c.txt"_s }));
}

void TestPlatformPosix::listHoldsOnlyPlainVisibleTextNamedFiles()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"b.txt"_s, u"target"_s, u".hidden"_s }));
    QVERIFY(QDir(folder.path()).mkdir(u"folder"_s));
    QCOMPARE(::symlink("target", bytesOf(folder, "link").constData()), 0);
    QCOMPARE(::symlink("missing", bytesOf(folder, "dangling").constData()), 0);
    QCOMPARE(::symlink("folder", bytesOf(folder, "folderlink").constData()), 0);
    QCOMPARE(::mkfifo(bytesOf(folder, "fifo").constData(), 0600), 0);
    // Not valid UTF-8: its text would turn into other bytes, naming another file.
    const int fd = ::open(bytesOf(folder, "bad\xff.txt").constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);

    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.names().name(i));
    QCOMPARE(names, (QStringList { u"b.txt"_s, u"link"_s, u"target"_s }));
}

void TestPlatformPosix::ownFilesLeftOutWhateverPathReachesTheirFolder_data()
{
    QTest::addColumn<SecondPath>("way");
    QTest::addColumn<QString>("executable"); // the name the system gives the running program
    QTest::addColumn<QStringList>("after"); // the program folder's files after an add of "z"
    const QStringList renamed { u"Filepath.ini"_s, u"core.dll"_s, u"kestrin"_s, u"za.txt"_s };
    QTest::newRow("a symlink to the folder") << SecondPath::Symlink << u"kestrin"_s << renamed;
    QTest::newRow("a bind mount of the folder") << SecondPath::BindMount << u"kestrin"_s << renamed;
    // A volume that folds case, reached in another letter case and the program started so; it
    // lists every name in lower case, Filepath.ini too.
    QTest::newRow("another letter case on NTFS with ignore_case")
        << SecondPath::CaseVariant << u"KESTRIN"_s
        << QStringList { u"core.dll"_s, u"filepath.ini"_s, u"kestrin"_s, u"za.txt"_s };
}

// An add over the program's folder, reached by another path than the program's own, renames
// every file but the program's: the folder is the same by identity.
void TestPlatformPosix::ownFilesLeftOutWhateverPathReachesTheirFolder()
{
    QFETCH(SecondPath, way);
    QFETCH(QString, executable);
    QFETCH(QStringList, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString program = dir.filePath(u"program/"_s);
    QString work;
    QString mountPoint;
    switch (way) {
    case SecondPath::Symlink:
        QVERIFY(QDir().mkpath(program));
        QVERIFY(QFile::link(program, dir.filePath(u"link"_s)));
        work = dir.filePath(u"link/"_s);
        break;
    case SecondPath::BindMount:
        mountPoint = dir.filePath(u"bound"_s);
        QVERIFY(QDir().mkpath(program) && QDir().mkpath(mountPoint));
        if (geteuid() != 0 || !runSystemTool(u"mount"_s, { u"--bind"_s, program, mountPoint }))
            QSKIP("bind mounts are not permitted here (they need root)");
        work = mountPoint + u'/';
        break;
    case SecondPath::CaseVariant: {
        mountPoint = dir.filePath(u"ntfs"_s);
        const QString image = dir.filePath(u"ntfs.img"_s);
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(16 * 1024 * 1024));
        file.close();
        if (geteuid() != 0 || !QFile::exists(u"/dev/fuse"_s)
            || !runSystemTool(u"mkntfs"_s, { u"-F"_s, u"-q"_s, u"-f"_s, image })
            || !QDir().mkpath(mountPoint)
            || !runSystemTool(u"lowntfs-3g"_s, { u"-o"_s, u"ignore_case"_s, image, mountPoint }))
            QSKIP("no NTFS volume that folds case (needs root, /dev/fuse, mkntfs, lowntfs-3g)");
        program = mountPoint + u"/Prog/"_s;
        QVERIFY(QDir().mkpath(program));
        work = mountPoint + u"/PROG/"_s;
        break;
    }
    }
    const auto unmount = qScopeGuard([&] {
        if (!mountPoint.isEmpty())
            runSystemTool(u"umount"_s, { mountPoint });
    });
    const QStringList ownNames { u"kestrin"_s, u"Filepath.ini"_s, u"core.dll"_s };
    for (const QString &name : ownNames + QStringList { u"a.txt"_s }) {
        QFile file(program + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    FolderFileList files(
        { program + executable, program + u"Filepath.ini"_s, program + u"core.dll"_s });
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);
    run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(u"z"_s));

    QCOMPARE(view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(QDir(program).entryList(QDir::Files, QDir::Name), after);
}

// Names that differ only in letter case are two files here; the exact name breaks their tie, so
// every run sees one order.
void TestPlatformPosix::listOrdersCaseVariantsByExactName()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"b"_s, u"a"_s, u"B"_s, u"A"_s, u"a1"_s }));
    FolderFileList list;
    list.read(FolderHandle(folder.path()));
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.names().name(i));
    QCOMPARE(names, (QStringList { u"A"_s, u"a"_s, u"a1"_s, u"B"_s, u"b"_s }));
}

// A leading "." hides a file from the list: the run would leave files the program no longer sees,
// and the next completed run would replace the only record of their names.
void TestPlatformPosix::runThatWouldHideFilesIsTakenBack()
{
    RunHarness h;
    QVERIFY(h.folder.create({ u"a.txt"_s, u"b.txt"_s }));
    h.click(RunOperation::AddName, addFields(u"."_s));

    QCOMPARE(h.view.events,
        QStringList { ExpectedOutputs::trappedAt(
            u"a.txt → .a.txt"_s, ExpectedOutputs::hiddenName(u".a.txt"_s)) });
    QCOMPARE(h.renamer.calls, QStringList()); // refused before its rename is asked
    QCOMPARE(h.folder.contents(), TestFolder::untouched({ u"a.txt"_s, u"b.txt"_s }));
}

// Where letter case tells names apart, a case-only rename may meet another file: the temporary
// name that lets such a rename through on FUSE exFAT must give the source its name back.
void TestPlatformPosix::addOfADotTextHidesOnlyInFront_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<AddPlace>("place");
    QTest::addColumn<QString>("newName"); // of a.txt; empty where the run is refused
    QTest::newRow("in front") << u".x"_s << AddPlace::Front << QString();
    QTest::newRow("behind") << u".x"_s << AddPlace::Back << u"a.txt.x"_s;
    QTest::newRow("a bare dot behind") << u"."_s << AddPlace::Back << u"a.txt."_s;
    QTest::newRow("not ASCII behind") << u".旅行😀"_s << AddPlace::Back << u"a.txt.旅行😀"_s;
}

// A text that begins with "." hides the files it is put in front of, and no other: behind a
// name it is part of a plain name that the list shows.
void TestPlatformPosix::addOfADotTextHidesOnlyInFront()
{
    QFETCH(QString, text);
    QFETCH(AddPlace, place);
    QFETCH(QString, newName);

    RunHarness h;
    QVERIFY(h.folder.create(u"a.txt"_s));
    h.click(RunOperation::AddName, addFields(text, place));

    if (newName.isEmpty()) {
        const QString hidden = text + u"a.txt"_s;
        QCOMPARE(h.view.events,
            QStringList { ExpectedOutputs::trappedAt(
                u"a.txt → "_s + hidden, ExpectedOutputs::hiddenName(hidden)) });
        QCOMPARE(h.folder.contents(), TestFolder::untouched({ u"a.txt"_s }));
        return;
    }
    QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(h.folder.contents(), (QMap<QString, QByteArray> { { newName, "a.txt" } }));
}

void TestPlatformPosix::ruleNameThatNoFileMayTakeIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("hidden"); // refused as hidden, else as no file name
    RunFields deletion;
    deletion.deleteCount = u"2"_s;
    deletion.deleteSide = DeleteSide::Front;
    RunFields replace;
    replace.searchText = u"x"_s;
    replace.replaceExact = true;
    // The ASCII names are read as their bytes, the Japanese one as text.
    QTest::newRow("hidden, an ASCII name")
        << u"ab.txt"_s << RunOperation::DelRange << deletion << u".txt"_s << true;
    QTest::newRow("hidden, a Japanese name")
        << u"写真.txt"_s << RunOperation::DelRange << deletion << u".txt"_s << true;
    QTest::newRow("dot") << u"x."_s << RunOperation::ConvName << replace << u"."_s << false;
    QTest::newRow("dot dot") << u"x.."_s << RunOperation::ConvName << replace << u".."_s << false;
}

// A rule's new name that is not a plain file name, or that the list would hide, stops the run
// before its rename, however the name was read.
void TestPlatformPosix::ruleNameThatNoFileMayTakeIsRefused()
{
    QFETCH(QString, name);
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QString, newName);
    QFETCH(bool, hidden);

    RunHarness h;
    QVERIFY(h.folder.create(name));
    h.click(operation, fields);

    QCOMPARE(h.view.events,
        QStringList { ExpectedOutputs::trappedAt(name + u" → "_s + newName,
            hidden ? ExpectedOutputs::hiddenName(newName)
                   : ExpectedOutputs::notAFileName(newName)) });
    QCOMPARE(h.renamer.calls, QStringList());
    QCOMPARE(h.folder.contents(), TestFolder::untouched({ name }));
}

void TestPlatformPosix::caseOnlyRenameOntoAnotherFileIsRefused()
{
    TestFolder folder;
    QVERIFY(folder.create({ u"a.txt"_s, u"A.txt"_s }));
    QVERIFY_THROWS_EXCEPTION(OperationError,
        NoReplaceRename().rename(
            FolderHandle(folder.path()), TextName(u"a.txt"_s), TextName(u"A.txt"_s)));
    QCOMPARE(folder.contents(), TestFolder::untouched({ u"a.txt"_s, u"A.txt"_s }));
}

// U+FEFF is an ordinary character of a name, though a decoder may take it for a byte-order mark.
void TestPlatformPosix::nameBeginningWithByteOrderMarkIsRenamed()
{
    RunHarness h;
    const QString bom = QChar(0xFEFF) + u"bom.txt"_s;
    QVERIFY(h.folder.create({ bom, u"a.txt"_s }));
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(h.renamer.calls, (QStringList { u"a.txt → _a.txt"_s, bom + u" → _"_s + bom }));
    QCOMPARE(::access(bytesOf(h.folder,
                          "_\xef\xbb\xbf"
                          "bom.txt")
                          .constData(),
                 F_OK),
        0);

    h.run.cmdUndo_Click();
    QCOMPARE(::access(bytesOf(h.folder,
                          "\xef\xbb\xbf"
                          "bom.txt")
                          .constData(),
                 F_OK),
        0);
    QCOMPARE(h.view.events.at(3), ExpectedOutputs::kFinished);
}

// A name that is not valid in the file-name encoding is left out of the list, and the box that
// ends the run says how many such files it did not rename.
void TestPlatformPosix::completionCountsFilesLeftOutForTheirNames()
{
    RunHarness h;
    QVERIFY(h.folder.create(u"a.txt"_s));
    for (const char *name : { "bad\xff.txt", "bad\xfe.txt" }) {
        const int fd = ::open(bytesOf(h.folder, name).constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    QCOMPARE(::mkdir(bytesOf(h.folder, "folder\xff").constData(), 0700), 0); // not a file
    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.renamer.calls, QStringList { u"a.txt → _a.txt"_s });
    QCOMPARE(h.view.events,
        (QStringList { ExpectedOutputs::kReady, ExpectedOutputs::kUndoOn,
            ExpectedOutputs::kFinished
                + u"\n\n名前がファイル名の文字コードで読めないファイルが 2 件あり、名前を変更していません。"_s }));
}

void TestPlatformPosix::folderSwappedDuringTheRunIsNotFollowed_data()
{
    QTest::addColumn<QString>("swap"); // what takes the folder's place after its first rename
    QTest::addColumn<QString>("undoBox"); // the undo's box; empty: the undo completes
    const QString unreadable
        = u"box: ERROR: 作業フォルダを開けないため、何も元に戻していません。"_s;
    const QString other
        = u"box: ERROR: 作業フォルダが実行したときのフォルダではなくなっているため"_s;
    QTest::newRow("folder moved away") << u"nothing"_s << unreadable;
    QTest::newRow("link to another folder of the same names") << u"link"_s << other;
    QTest::newRow("another folder of the same names") << u"folder"_s << other;
    QTest::newRow("moved away, back before the undo") << u"back"_s << QString();
}

// Another process moves the work folder between the first and the second rename (which Windows
// refuses while the run holds it open), and may put another folder, or a link to one, in its place:
// the click's renames stay in the folder it opened, and the undo touches no folder but that one.
void TestPlatformPosix::folderSwappedDuringTheRunIsNotFollowed()
{
    QFETCH(QString, swap);
    QFETCH(QString, undoBox);
    RunHarness h;
    QVERIFY(h.folder.create(kThree));
    QString path = h.folder.path();
    path.chop(1);
    const QString moved = h.folder.beside(u"moved"_s);
    const QString decoy = h.folder.beside(u"decoy"_s);
    QVERIFY(QDir().mkdir(decoy));
    for (const QString &name : kThree)
        QVERIFY(QFile(decoy + kPathSeparator + name).open(QIODevice::WriteOnly));
    h.renamer.beforeCall = [&](int call) {
        if (call != 2)
            return;
        QVERIFY(QDir().rename(path, moved));
        if (swap == u"link"_s)
            QVERIFY(QFile::link(decoy, path));
        else if (swap == u"folder"_s)
            QVERIFY(QDir().rename(decoy, path));
    };

    h.click(RunOperation::AddName, addFields(u"_"_s));

    QCOMPARE(h.view.takeEvents(),
        (QStringList { u"status: READY"_s, u"undo: on"_s, ExpectedOutputs::kFinished }));
    QCOMPARE(QDir(moved).entryList(QDir::Files),
        (QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s }));
    const QString other = swap == u"folder"_s ? path : decoy;
    QCOMPARE(QDir(other).entryList(QDir::Files), kThree);

    h.renamer.beforeCall = nullptr;
    if (swap == u"back"_s)
        QVERIFY(QDir().rename(moved, path));
    h.run.cmdUndo_Click();

    const QStringList events = h.view.takeEvents();
    QCOMPARE(events.size(), 2);
    if (undoBox.isEmpty()) {
        QCOMPARE(events.first(), ExpectedOutputs::kFinished);
        QCOMPARE(h.folder.contents(), TestFolder::untouched(kThree));
        return;
    }
    QVERIFY2(events.first().startsWith(undoBox), qPrintable(events.first()));
    QVERIFY2(events.first().contains(u"\n"_s + h.folder.path()), qPrintable(events.first()));
    QCOMPARE(QDir(moved).entryList(QDir::Files),
        (QStringList { u"_a.txt"_s, u"_b.txt"_s, u"_c.txt"_s }));
    QCOMPARE(QDir(other).entryList(QDir::Files), kThree);
}

// While the hooks stand, each end signal only calls endSoon from the event loop, and a signal the
// program was started to ignore stays ignored; afterwards each acts as before.
void TestPlatformPosix::endSignalsReachTheEventLoop()
{
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    struct sigaction hangUpBefore { };
    QCOMPARE(sigaction(SIGHUP, &ignore, &hangUpBefore), 0);
    struct sigaction termBefore { };
    QCOMPARE(sigaction(SIGTERM, nullptr, &termBefore), 0);
    {
        int calls = 0;
        const EndRequests hooks([&] { ++calls; }, [] { QFAIL("no end is at once on POSIX"); });
        for (const int signal : { SIGTERM, SIGINT, SIGQUIT }) {
            const int before = calls;
            QCOMPARE(raise(signal), 0);
            QCOMPARE(calls, before); // not from the handler itself
            QTRY_COMPARE(calls, before + 1);
        }
        struct sigaction hangUp { };
        QCOMPARE(sigaction(SIGHUP, nullptr, &hangUp), 0);
        QVERIFY(hangUp.sa_handler == SIG_IGN);
    }
    struct sigaction termAfter { };
    QCOMPARE(sigaction(SIGTERM, nullptr, &termAfter), 0);
    QVERIFY(termAfter.sa_handler == termBefore.sa_handler);
    QCOMPARE(sigaction(SIGHUP, &hangUpBefore, nullptr), 0);
}

// An end signal that lands on the work's thread in the middle of a system call (a rename on FUSE
// waits as a read does) lets the call go on: a read of an empty pipe still gets its byte.
void TestPlatformPosix::endSignalLeavesABlockedCallOfAnotherThreadGoingOn()
{
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    const auto closePipe = qScopeGuard([&] {
        close(fds[0]);
        close(fds[1]);
    });
    int ends = 0;
    const EndRequests hooks([&] { ++ends; }, [] {});
    std::atomic<pid_t> readerId = 0;
    ssize_t readResult = 0;
    int readError = 0;
    char byte = 0;
    std::thread reader([&] {
        readerId = pid_t(syscall(SYS_gettid));
        readResult = read(fds[0], &byte, 1);
        readError = errno;
    });
    const auto joinReader = qScopeGuard([&] {
        if (reader.joinable()) {
            [[maybe_unused]] const ssize_t written = write(fds[1], "x", 1);
            reader.join();
        }
    });
    // The kernel shows which call a thread waits in: the signal comes once it waits in read.
    QTRY_VERIFY(readerId != 0);
    QFile calls(u"/proc/self/task/%1/syscall"_s.arg(readerId.load()));
    if (!calls.open(QIODevice::ReadOnly))
        QSKIP("the kernel shows no thread's system call");
    const QByteArray readCall = QByteArray::number(SYS_read) + ' ';
    QTRY_VERIFY_WITH_TIMEOUT((calls.seek(0), calls.readAll().startsWith(readCall)), 60'000);

    QCOMPARE(pthread_kill(reader.native_handle(), SIGTERM), 0);
    // The byte comes only once the handler has run, and so once the call was broken off.
    QTRY_COMPARE(ends, 1);
    QCOMPARE(write(fds[1], "x", 1), ssize_t(1));
    reader.join();

    QVERIFY2(readResult == 1, readResult < 0 ? std::strerror(readError) : "no byte read");
    QCOMPARE(byte, 'x');
}

// A link in the folder to a file outside it is renamed as the link itself, and the undo puts the
// link back under its name, still a link to the same file.
void TestPlatformPosix::undoPutsBackALinkToAFileOutside()
{
    RunHarness h;
    QVERIFY(h.folder.create(u"a.txt"_s));
    const QString outside = h.folder.beside(u"outside.txt"_s);
    QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(outside, h.folder.path() + u"link.txt"_s));

    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.takeEvents(), ExpectedOutputs::kCompleted);
    QVERIFY(QFileInfo(h.folder.path() + u"_link.txt"_s).isSymLink());
    h.run.cmdUndo_Click();

    QCOMPARE(h.view.takeEvents(),
        (QStringList { ExpectedOutputs::kFinished, ExpectedOutputs::kUndoOff }));
    QCOMPARE(h.folder.names(), (QStringList { u"a.txt"_s, u"link.txt"_s }));
    const QFileInfo link(h.folder.path() + u"link.txt"_s);
    QVERIFY(link.isSymLink());
    QCOMPARE(link.symLinkTarget(), outside);
    QCOMPARE(h.folder.escaped(), QStringList { u"outside.txt"_s });
}

// Opening a FIFO to read waits for a writer. One in the folder's place must be refused as no
// folder without being opened: a writer that turns up to free such a wait would let it through.
void TestPlatformPosix::fifoInTheFolderPlaceIsRefusedAtOnce()
{
    TestFolder folder;
    const QByteArray fifo = QFile::encodeName(folder.beside(u"fifo"_s));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    std::atomic<bool> done = false;
    const std::unique_ptr<QThread> writer(QThread::create([&] {
        while (!done) {
            const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            QThread::msleep(5);
        }
    }));
    writer->start();
    const auto stopWriter = qScopeGuard([&] {
        done = true;
        writer->wait();
    });

    QVERIFY_THROWS_EXCEPTION(OperationError, FolderHandle(QFile::decodeName(fifo)));
}

// exFAT through FUSE lists every entry under the number 0xFFFFFFFF and gives each its own in a
// status call: taken as the file's number, the undo would find another file under every name.
void TestPlatformPosix::madeUpInodeNumbersTellNoFile_data()
{
    QTest::addColumn<quint64>("inode");
    QTest::addColumn<bool>("usable");
    QTest::newRow("none") << quint64(0) << false;
    QTest::newRow("FUSE's made-up number") << quint64(UINT32_MAX) << false;
    QTest::newRow("a file's") << quint64(2) << true;
    QTest::newRow("past 32 bits") << (quint64(UINT32_MAX) + 1) << true;
}

void TestPlatformPosix::madeUpInodeNumbersTellNoFile()
{
    QFETCH(quint64, inode);
    QFETCH(bool, usable);
    QCOMPARE(isUsableInode(ino_t(inode)), usable);
}

void TestPlatformPosix::nameLengthCountsTheBytesOfTheFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ASCII") << u"photo.jpg"_s;
    QTest::newRow("two-byte letters") << u"café-ßü"_s;
    QTest::newRow("Japanese") << u"写真の名前.jpg"_s;
    QTest::newRow("outside the BMP") << u"😀x😀"_s;
}

// File systems limit a name in bytes here: the length must be that of its UTF-8.
void TestPlatformPosix::nameLengthCountsTheBytesOfTheFileName()
{
    QFETCH(QString, name);
    QCOMPARE(fileNameLength(name), name.toUtf8().size());
}

// NTFS and exFAT limit a name in UTF-16 units: a name in the system's form is counted in those.
void TestPlatformPosix::utf16LimitCountsTheUnitsOfTheFileName()
{
    QFETCH(QString, name);
    const FileNameLimit limit { 255, true };
    QCOMPARE(limit.lengthOf(NativeFileName(TextName(name))), name.size());
    QCOMPARE(limit.lengthOf(QStringView(name)), name.size());
}

void TestPlatformPosix::newNameIsEncodedAsQtEncodesIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("renamable"); // whether a file may take the name
    const auto units = [](std::initializer_list<char16_t> list) {
        return QString(reinterpret_cast<const QChar *>(std::data(list)), qsizetype(list.size()));
    };
    QTest::newRow("ASCII") << u"IMG_0001.JPG"_s << true;
    QTest::newRow("two bytes") << u"café-ßü"_s << true;
    QTest::newRow("three bytes") << u"旅行_IMG_0001.JPG"_s << true;
    QTest::newRow("four bytes") << u"😀x😀"_s << true;
    QTest::newRow("lowest of each length") << units({ 0x80, 0x800, 0xD800, 0xDC00 }) << true;
    QTest::newRow("highest of each length")
        << units({ 0x7F, 0x7FF, 0xFFFF, 0xDBFF, 0xDFFF }) << true;
    QTest::newRow("lone high surrogate at the end") << units({ u'a', 0xD800 }) << false;
    QTest::newRow("lone low surrogate first") << units({ 0xDC00, u'a', u'/' }) << false;
    QTest::newRow("two low surrogates") << units({ u'a', 0xDC00, 0xDC00 }) << false;
    QTest::newRow("high surrogate before a pair") << units({ 0xD800, 0xD800, 0xDC00 }) << false;
    QTest::newRow("separator") << u"旅行/a.jpg"_s << false;
    QTest::newRow("NUL") << units({ u'a', 0, u'b' }) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << u"."_s << false;
    QTest::newRow("dot dot") << u".."_s << false;
    QTest::newRow("hidden") << u".写真"_s << false;
    QTest::newRow("dots inside") << u"a..b."_s << true;
}

// A new name is encoded once, in the pass that tells whether a file may take it: its bytes are
// those of Qt's encoder, and the answer that of the rule for new names.
void TestPlatformPosix::newNameIsEncodedAsQtEncodesIt()
{
    QFETCH(QString, name);
    QFETCH(bool, renamable);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray expected = encoder.encode(name);
    FileNamePool pool;
    pool.append(QStringView(u"before"));
    QCOMPARE(pool.appendNewName(name), renamable);
    pool.append(QStringView(name));
    QCOMPARE(newNameRefusal(name).isEmpty(), renamable);
    QCOMPARE(pool.count(), 3);
    QCOMPARE(pool.at(0).bytes(), "before");
    QCOMPARE(pool.at(1).bytes(), expected);
    QCOMPARE(pool.at(2).bytes(), expected);
    QCOMPARE(pool.at(1).data()[expected.size()], '\0');
}

void TestPlatformPosix::undoGoesByTheFileClockWhateverTheFolderTime_data()
{
    QTest::addColumn<qint64>("folderTimeShift"); // seconds from now, set before the run
    QTest::newRow("folder time this second") << qint64(0);
    // A folder copied from a machine whose clock was ahead, or touched by hand.
    QTest::newRow("folder time two hours ahead") << qint64(2 * 3600);
    // A folder made by cp -a, tar or rsync -a: its time is its source's.
    QTest::newRow("folder time six years behind") << qint64(-6 * 365 * 24 * 3600);
}

// A file removed after the run and made anew under its name, with the run's inode number (as
// ext4 gives it): only its birth after the run tells it apart, whatever the folder's own time.
void TestPlatformPosix::undoGoesByTheFileClockWhateverTheFolderTime()
{
    QFETCH(qint64, folderTimeShift);
    RunHarness<FaultyFileList> h;
    QVERIFY(h.folder.create(kThree));
    const timespec shifted[2] = { { std::time(nullptr) + folderTimeShift, 0 },
        { std::time(nullptr) + folderTimeShift, 0 } };
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(h.folder.path()).constData(), shifted, 0), 0);
    h.click(RunOperation::AddName, addFields(u"_"_s));
    QCOMPARE(h.view.takeEvents(), ExpectedOutputs::kCompleted);
    h.files.reportedInode.insert(
        u"_b.txt"_s, h.files.identities().at(1).file); // b.txt at the click
    QVERIFY(QFile::remove(h.folder.path() + u"_b.txt"_s));
    QVERIFY(h.folder.create(u"_b.txt"_s, "new"));
    if (currentFileIdentity(FolderHandle(h.folder.path()), TextName(u"_b.txt"_s))->birth
        == kUnknownBirth)
        QSKIP("the temporary folder's file system keeps no birth times");

    h.run.cmdUndo_Click();

    QCOMPARE(h.folder.contents(),
        (QMap<QString, QByteArray> {
            { u"a.txt"_s, "a.txt" }, { u"_b.txt"_s, "new" }, { u"c.txt"_s, "c.txt" } }));
    QCOMPARE(h.view.events,
        (QStringList { ExpectedOutputs::kUndoIncomplete + u"\n_b.txt → b.txt（"_s
                + ExpectedOutputs::kReplacedSinceRun + u"）"_s,
            ExpectedOutputs::kUndoOff }));
}

void TestPlatformPosix::confinedThreadChangesNothingBeyondItsFolder_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("rename within the folder") << Change::RenameWithin << true;
    QTest::newRow("make a file in the folder") << Change::MakeWithin << true;
    QTest::newRow("remove a file in the folder") << Change::RemoveWithin << true;
    QTest::newRow("rename out to the folder's parent") << Change::RenameToTheParent << false;
    QTest::newRow("rename into another folder") << Change::RenameIntoAnotherFolder << false;
    QTest::newRow("rename into a folder inside it") << Change::RenameIntoASubfolder << false;
    QTest::newRow("rename from another folder into it") << Change::RenameIntoIt << false;
    QTest::newRow("rename in another folder") << Change::RenameInAnotherFolder << false;
    QTest::newRow("make a file in another folder") << Change::MakeInAnotherFolder << false;
    QTest::newRow("remove a file in another folder") << Change::RemoveInAnotherFolder << false;
    QTest::newRow("link a file into another folder") << Change::LinkIntoAnotherFolder << false;
}

// A work thread confined to its folder can change entries there and nowhere else; the thread
// that made it, like the window's, is not confined, and neither confines itself.
void TestPlatformPosix::confinedThreadChangesNothingBeyondItsFolder()
{
    QFETCH(Change, change);
    QFETCH(bool, allowed);
    if (!workThreadsAreConfined())
        QSKIP("the kernel offers no Landlock that governs renames");
    TestFolder folder;
    QVERIFY(folder.create(u"a"_s));
    QVERIFY(QDir(folder.path()).mkdir(u"sub"_s));
    QVERIFY(QDir(folder.beside(QString())).mkdir(u"other"_s));
    QVERIFY(QFile(folder.beside(u"other/s"_s)).open(QIODevice::WriteOnly));
    const QStringList before = folder.names();
    const QStringList otherBefore = QDir(folder.beside(u"other"_s)).entryList(QDir::Files);

    const FolderHandle handle(folder.path());
    QVERIFY(!confineThreadToFolder(handle)); // the test's main thread
    bool confined = false;
    int error = 0;
    onWorkThread([&] {
        confined = confineThreadToFolder(handle);
        error = makeChange(change, folder);
    });

    QVERIFY(confined);
    if (allowed) {
        QCOMPARE(error, 0);
        return;
    }
    QVERIFY2(error == EACCES || error == EXDEV, qPrintable(qt_error_string(error)));
    QCOMPARE(folder.names(), before);
    QCOMPARE(QDir(folder.beside(u"other"_s)).entryList(QDir::Files), otherBefore);
    QCOMPARE(makeChange(change, folder), 0);
}

// A run, a take-back and an undo do everything they do on threads confined to the work folder:
// the no-replace rename, the undo's status calls, the name limit, and a link renamed as itself.
void TestPlatformPosix::wholeWorkSucceedsOnConfinedThreads()
{
    TestFolder folder;
    QVERIFY(folder.create(kThree));
    const QString target = folder.beside(u"target.txt"_s);
    QVERIFY(QFile(target).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(target, folder.path() + u"link.txt"_s));
    const QStringList names = kThree + QStringList { u"link.txt"_s };

    checkWholeWorkOnWorkThreads(folder.path(), folder.beside(QString()), names,
        { ExpectedOutputs::kFinished, ExpectedOutputs::kUndoOff }, names);
    QCOMPARE(QFileInfo(folder.path() + u"link.txt"_s).symLinkTarget(), target);
    QCOMPARE(folder.escaped(), QStringList { u"target.txt"_s });
}

// A block of 1 MiB is mapped on its own, and so given back whole when freed, even after a block of
// 8 MiB has been freed: the C library would otherwise take it from the heap from then on.
void TestPlatformPosix::largeBlockIsMappedApartAfterALargerOneIsFreed()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    QSKIP("the C library's own heap is not the one in use");
#else
    mapLargeBlocksApart();
    constexpr size_t kMiB = size_t(1) << 20;
    // Written to, so that the compiler keeps the blocks.
    const auto take = [](size_t size) {
        auto *block = static_cast<volatile char *>(std::malloc(size));
        block[0] = 1;
        return block;
    };
    std::free(const_cast<char *>(take(8 * kMiB)));
    const size_t mappedBefore = mallinfo2().hblkhd;
    volatile char *block = take(kMiB);
    const size_t mappedWith = mallinfo2().hblkhd;
    std::free(const_cast<char *>(block));
    QVERIFY(mappedWith >= mappedBefore + kMiB);
    QCOMPARE(mallinfo2().hblkhd, mappedBefore);
#endif
}

QTEST_GUILESS_MAIN(TestPlatformPosix)
#include "tst_platform_posix.moc"
