// On real volumes that behave unlike a local ext4 folder: overlayfs, whose renames copy a file up
// and give it a new birth time; NTFS through ntfs-3g, which gives statx no birth time but keeps
// the creation time as an extended attribute; FAT, whose names have a length limit; and ext4 made
// without entry types in its folders or without birth times. Each runs only as root with what its
// mount needs (/dev/fuse, mkntfs and ntfs-3g, mkfs.vfat and a FAT driver, mkfs.ext4 and a loop
// device), and skips itself elsewhere. Each work runs on a thread of its own, as in the window,
// confined to its folder where the kernel offers it.
#include "platform/FolderFileList.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RunHarness.h"
#include "tests/support/SystemTools.h"
#include "tests/support/Utf16NameLimitCases.h"
#include "tests/support/WorkThread.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

namespace {

const QStringList kThree { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };

bool createFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) != name.size())
            return false;
    }
    return true;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A run over the files of folder through the real file list and rename.
struct RealRun {
    FolderFileList files;
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run { files, renamer, view };
};

// A run, a take-back and an undo in a fresh folder "whole" of the volume at root, each on a
// work thread confined to that folder where the kernel offers it. Where the volume tells the
// run's files from newcomers, the undo puts back every file.
void checkWholeWorkIn(const QString &root, bool tellsFilesApart = true)
{
    const QString whole = root + u"whole/"_s;
    QVERIFY(QDir().mkpath(whole));
    QVERIFY(createFiles(whole, kThree));
    QStringList added;
    for (const QString &name : kThree)
        added.append(u"_"_s + name);
    if (tellsFilesApart)
        checkWholeWorkOnWorkThreads(whole, root, kThree, { kFinished, kUndoOff }, kThree);
    else
        checkWholeWorkOnWorkThreads(whole, root, kThree, undoThatCannotTell(kThree), added);
}

// An image file of sizeMiB in dir, made by mkfs with arguments (the image's path last).
std::optional<QString> makeImage(
    const QTemporaryDir &dir, int sizeMiB, const QString &mkfs, QStringList arguments)
{
    const QString image = dir.filePath(u"volume.img"_s);
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(sizeMiB) * 1024 * 1024))
        return std::nullopt;
    file.close();
    arguments.append(image);
    if (!runSystemTool(mkfs, arguments))
        return std::nullopt;
    return image;
}

} // namespace

class TestMountedVolumes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void overlayUndoPutsBackCopiedUpFiles();
    void ntfsUndoTellsTheRunsFilesFromNewcomers();
    void ntfsNamesAreMeasuredInUtf16Units_data();
    void ntfsNamesAreMeasuredInUtf16Units();
    void fatNameOverTheLimitRenamesNothing();
    void fatThroughFuseTakesOnlyAsciiNames_data();
    void fatThroughFuseTakesOnlyAsciiNames();
    void ext4WithoutEntryTypesListsItsFiles();
    void ext4WithoutBirthTimesUndoRefusesWhatItCannotTell();

private:
    // Mounts with the tool and its arguments, the mount point last; skips the test when it fails.
    bool mount(const QString &tool, QStringList arguments, const QString &mountPoint);
    // Mounts a new NTFS image in dir through ntfs-3g: its folder, ending in the separator, or
    // nothing when it cannot be mounted here.
    std::optional<QString> mountNtfs(const QTemporaryDir &dir);
    // Mounts a new ext4 image in dir, made with the mkfs.ext4 options given, through a loop
    // device: its folder, ending in the separator, or nothing when it cannot be mounted here.
    std::optional<QString> mountExt4(const QTemporaryDir &dir, const QStringList &options);
};

void TestMountedVolumes::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("needs root to mount a volume");
}

bool TestMountedVolumes::mount(
    const QString &tool, QStringList arguments, const QString &mountPoint)
{
    if (systemTool(tool).isEmpty())
        return false;
    arguments.append(mountPoint);
    return QDir().mkpath(mountPoint) && runSystemTool(tool, arguments).has_value();
}

std::optional<QString> TestMountedVolumes::mountNtfs(const QTemporaryDir &dir)
{
    if (!QFile::exists(u"/dev/fuse"_s) || systemTool(u"mkntfs"_s).isEmpty())
        return std::nullopt;
    const std::optional<QString> image
        = makeImage(dir, 16, u"mkntfs"_s, { u"-F"_s, u"-q"_s, u"-f"_s });
    const QString mountPoint = dir.filePath(u"ntfs"_s);
    if (!image || !mount(u"ntfs-3g"_s, { *image }, mountPoint))
        return std::nullopt;
    return mountPoint + u'/';
}

std::optional<QString> TestMountedVolumes::mountExt4(
    const QTemporaryDir &dir, const QStringList &options)
{
    if (systemTool(u"mkfs.ext4"_s).isEmpty())
        return std::nullopt;
    const std::optional<QString> image
        = makeImage(dir, 8, u"mkfs.ext4"_s, QStringList { u"-q"_s, u"-F"_s } + options);
    const QString mountPoint = dir.filePath(u"ext4"_s);
    if (!image || !mount(u"mount"_s, { u"-o"_s, u"loop"_s, *image }, mountPoint))
        return std::nullopt;
    return mountPoint + u'/';
}

// Every file lies in the lower layer: the run's renames copy them up, so each is born during the
// run. They are still the run's files.
void TestMountedVolumes::overlayUndoPutsBackCopiedUpFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : { u"lower"_s, u"upper"_s, u"work"_s })
        QVERIFY(QDir().mkpath(dir.filePath(name)));
    QVERIFY(createFiles(dir.filePath(u"lower/"_s), kThree));
    const QString merged = dir.filePath(u"merged"_s);
    if (!mount(u"mount"_s,
            { u"-t"_s, u"overlay"_s, u"overlay"_s, u"-o"_s,
                u"lowerdir=%1,upperdir=%2,workdir=%3"_s.arg(
                    dir.filePath(u"lower"_s), dir.filePath(u"upper"_s), dir.filePath(u"work"_s)) },
            merged))
        QSKIP("overlayfs could not be mounted");
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { merged }); });
    const QString work = merged + u'/';

    RealRun r;
    onWorkThread([&] { r.run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(u"_"_s)); });
    QCOMPARE(r.view.takeEvents(), kCompleted);
    onWorkThread([&] { r.run.cmdUndo_Click(); });

    QCOMPARE(r.view.events, (QStringList { kFinished, kUndoOff }));
    QCOMPARE(namesIn(work), kThree);
    checkWholeWorkIn(work);
}

// ntfs-3g gives stable MFT numbers as inodes and the creation time as system.ntfs_crtime: the
// undo puts back the run's files and leaves alone a file made anew under one of their names.
void TestMountedVolumes::ntfsUndoTellsTheRunsFilesFromNewcomers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> mounted = mountNtfs(dir);
    if (!mounted)
        QSKIP("needs /dev/fuse, mkntfs and ntfs-3g");
    const QString &work = *mounted;
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { work }); });
    QVERIFY(createFiles(work, kThree));

    RealRun r;
    onWorkThread([&] { r.run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(u"_"_s)); });
    QCOMPARE(r.view.takeEvents(), kCompleted);
    QVERIFY(QFile::remove(work + u"_b.txt"_s));
    QVERIFY(createFiles(work, { u"_b.txt"_s }));
    onWorkThread([&] { r.run.cmdUndo_Click(); });

    QCOMPARE(namesIn(work), (QStringList { u"_b.txt"_s, u"a.txt"_s, u"c.txt"_s }));
    QCOMPARE(r.view.events,
        (QStringList {
            kUndoIncomplete + u"\n_b.txt → b.txt（"_s + kReplacedSinceRun + u"）"_s, kUndoOff }));
    checkWholeWorkIn(work);
}

void TestMountedVolumes::ntfsNamesAreMeasuredInUtf16Units_data()
{
    Utf16NameLimitCases::addRows();
}

void TestMountedVolumes::ntfsNamesAreMeasuredInUtf16Units()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> mounted = mountNtfs(dir);
    if (!mounted)
        QSKIP("needs /dev/fuse, mkntfs and ntfs-3g");
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { *mounted }); });
    Utf16NameLimitCases::checkRun(*mounted);
}

// FAT holds names of up to 255 characters; the run refuses a longer one before its first rename,
// so no file is lost.
void TestMountedVolumes::fatNameOverTheLimitRenamesNothing()
{
    if (systemTool(u"mkfs.vfat"_s).isEmpty())
        QSKIP("needs mkfs.vfat");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> image = makeImage(dir, 8, u"mkfs.vfat"_s, {});
    QVERIFY(image);
    const QString mountPoint = dir.filePath(u"fat"_s);
    // The kernel's driver where it has one, else the FUSE driver, which deletes the file it is
    // asked to give a name longer than it holds.
    if (!mount(u"mount"_s, { u"-o"_s, u"loop"_s, *image }, mountPoint)
        && !(QFile::exists(u"/dev/fuse"_s)
            && mount(u"fusefat"_s, { u"-o"_s, u"rw+"_s, *image }, mountPoint)))
        QSKIP("the FAT image could not be mounted");
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { mountPoint }); });
    const QString work = mountPoint + u'/';
    QVERIFY(createFiles(work, kThree));

    RealRun r;
    const QString text(251, u'x'); // 256 characters with "a.txt"
    onWorkThread([&] { r.run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(text)); });

    QCOMPARE(namesIn(work), kThree);
    QCOMPARE(r.view.events.size(), 1);
    QVERIFY2(
        r.view.events.first().startsWith(
            trappedAt(u"a.txt → "_s + text + u"a.txt"_s, u"ファイルシステムの上限（"_s).chopped(1)),
        qPrintable(r.view.events.first()));
    // Nothing on FAT tells the run's files from newcomers of their names.
    checkWholeWorkIn(work, false);
}

void TestMountedVolumes::fatThroughFuseTakesOnlyAsciiNames_data()
{
    QTest::addColumn<QString>("text"); // added in front of each name
    QTest::addColumn<bool>("taken");
    QTest::newRow("ASCII") << u"_"_s << true;
    QTest::newRow("beyond ASCII") << u"あ"_s << false;
}

// fusefat deletes the file it is asked to give a name with a character beyond ASCII: such a name
// stops the run before its first rename.
void TestMountedVolumes::fatThroughFuseTakesOnlyAsciiNames()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    if (!QFile::exists(u"/dev/fuse"_s) || systemTool(u"mkfs.vfat"_s).isEmpty())
        QSKIP("needs /dev/fuse and mkfs.vfat");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> image = makeImage(dir, 8, u"mkfs.vfat"_s, {});
    QVERIFY(image);
    const QString mountPoint = dir.filePath(u"fat"_s);
    if (!mount(u"fusefat"_s, { u"-o"_s, u"rw+"_s, *image }, mountPoint))
        QSKIP("fusefat could not mount the image");
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { mountPoint }); });
    const QString work = mountPoint + u'/';
    const QStringList names { u"a.txt"_s, u"b.txt"_s };
    QVERIFY(createFiles(work, names));

    RealRun r;
    r.run.cmdFrmmain_Click(RunOperation::AddName, work, addFields(text));

    if (taken) {
        QCOMPARE(r.view.events, kCompleted);
        QCOMPARE(namesIn(work), (QStringList { text + names.at(0), text + names.at(1) }));
        return;
    }
    QCOMPARE(namesIn(work), names);
    QCOMPARE(r.view.events,
        QStringList { trappedAt(u"a.txt → "_s + text + u"a.txt"_s,
            u"このファイルシステムでは使えない文字を含む名前になるため、どのファイルの名前も変更"
            u"していません"_s) });
}

// Its folders give every entry as of unknown type: the listing asks each entry what it is, and
// still leaves out the folders.
void TestMountedVolumes::ext4WithoutEntryTypesListsItsFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> mounted = mountExt4(dir, { u"-O"_s, u"^filetype"_s });
    if (!mounted)
        QSKIP("needs mkfs.ext4 and a loop device");
    const QString &work = *mounted;
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { work }); });
    QVERIFY(createFiles(work, kThree));
    QVERIFY(QDir().mkpath(work + u"folder"_s));

    FolderFileList files;
    files.read(FolderHandle(work));

    QCOMPARE(files.count(), 3);
    const FileNamePool names = files.names();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(names.name(i), kThree.at(i));
    checkWholeWorkIn(work);
}

// Inodes of 128 bytes keep no birth time, and ext4 gives a freed inode number to the next file:
// the undo refuses every file, naming it, since a newcomer could stand under its name.
void TestMountedVolumes::ext4WithoutBirthTimesUndoRefusesWhatItCannotTell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<QString> mounted = mountExt4(dir, { u"-I"_s, u"128"_s });
    if (!mounted)
        QSKIP("needs mkfs.ext4 and a loop device");
    const QString &work = *mounted;
    const auto unmount = qScopeGuard([&] { runSystemTool(u"umount"_s, { work }); });
    checkWholeWorkIn(work, false);
}

QTEST_GUILESS_MAIN(TestMountedVolumes)
#include "tst_mounted_volumes.moc"
