// On a real exFAT image mounted through FUSE, where the file system behaves as on a USB stick
// under Linux: every entry reports the same made-up inode number, each letter case of a name its
// own inode, and no birth time. Runs only as root with /dev/fuse and the exFAT tools installed;
// skips itself everywhere else. Each work runs on a thread of its own, as in the window, confined
// to its folder where the kernel offers it.
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/OperationError.h"
#include "platform/WorkConfinement.h"
#include "rename/BatchRun.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RunHarness.h"
#include "tests/support/SystemTools.h"
#include "tests/support/TextName.h"
#include "tests/support/Utf16NameLimitCases.h"
#include "tests/support/WorkThread.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestFuseExfat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void caseOnlyRenameGoesThrough();
    void undoRefusesWhereNothingTellsFilesApart();
    void namesAreMeasuredInUtf16Units_data();
    void namesAreMeasuredInUtf16Units();
    void wholeWorkSucceedsOnConfinedThreads();

private:
    QTemporaryDir m_dir;
    QString m_loop;
    QString m_mount;
    QString m_work; // the work folder inside the mounted image, ending in the separator
};

void TestFuseExfat::initTestCase()
{
    if (geteuid() != 0 || !QFile::exists(u"/dev/fuse"_s))
        QSKIP("needs root and /dev/fuse to mount an image");
    for (const QString &name : { u"mkfs.exfat"_s, u"mount.exfat-fuse"_s, u"losetup"_s })
        if (systemTool(name).isEmpty())
            QSKIP(qPrintable(name + u" is not installed"_s));
    QVERIFY(m_dir.isValid());
    const QString image = m_dir.filePath(u"exfat.img"_s);
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024));
    file.close();
    if (!runSystemTool(u"mkfs.exfat"_s, { image }))
        QSKIP("mkfs.exfat failed");
    const std::optional<QString> loop
        = runSystemTool(u"losetup"_s, { u"-f"_s, u"--show"_s, image });
    if (!loop)
        QSKIP("no loop device for the image");
    m_loop = *loop;
    m_mount = m_dir.filePath(u"mount"_s);
    QVERIFY(QDir().mkpath(m_mount));
    if (!runSystemTool(u"mount.exfat-fuse"_s, { m_loop, m_mount })) {
        runSystemTool(u"losetup"_s, { u"-d"_s, m_loop });
        m_loop.clear();
        QSKIP("mount.exfat-fuse could not mount the image");
    }
}

void TestFuseExfat::cleanupTestCase()
{
    if (m_loop.isEmpty())
        return;
    runSystemTool(u"umount"_s, { m_mount });
    runSystemTool(u"losetup"_s, { u"-d"_s, m_loop });
}

// Each test works in a fresh folder of the image.
void TestFuseExfat::init()
{
    static int count = 0;
    m_work = m_mount + u"/work%1/"_s.arg(++count);
    QVERIFY(QDir().mkpath(m_work));
}

void TestFuseExfat::caseOnlyRenameGoesThrough()
{
    QFile file(m_work + u"photo.jpg"_s);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("photo") == 5);
    file.close();

    // Through a temporary name, which the confinement allows as it allows the rename itself.
    QString failure;
    onWorkThread([&] {
        try {
            const FolderHandle folder(m_work);
            confineThreadToFolder(folder);
            NoReplaceRename().rename(folder, TextName(u"photo.jpg"_s), TextName(u"Photo.JPG"_s));
        } catch (const OperationError &error) {
            failure = error.reason();
        }
    });
    QCOMPARE(failure, QString());

    QCOMPARE(QDir(m_work).entryList(QDir::Files | QDir::Hidden), QStringList { u"Photo.JPG"_s });
    QFile renamed(m_work + u"Photo.JPG"_s);
    QVERIFY(renamed.open(QIODevice::ReadOnly));
    QCOMPARE(renamed.readAll(), QByteArray("photo"));
}

// Nothing tells the run's files from newcomers of their names here: the undo refuses and says so.
void TestFuseExfat::undoRefusesWhereNothingTellsFilesApart()
{
    for (const QString &name : { u"a.txt"_s, u"b.txt"_s }) {
        QFile file(m_work + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FolderFileList files;
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);
    onWorkThread([&] { run.cmdFrmmain_Click(RunOperation::AddName, m_work, addFields(u"_"_s)); });
    QCOMPARE(view.takeEvents(), ExpectedOutputs::kCompleted);

    onWorkThread([&] { run.cmdUndo_Click(); });

    QCOMPARE(QDir(m_work).entryList(QDir::Files), (QStringList { u"_a.txt"_s, u"_b.txt"_s }));
    const QString reason = u"（"_s + ExpectedOutputs::kCannotTellSinceRun + u"）"_s;
    QCOMPARE(view.events,
        (QStringList { ExpectedOutputs::kUndoIncomplete + u"\n_a.txt → a.txt"_s + reason
                + u"\n_b.txt → b.txt"_s + reason,
            ExpectedOutputs::kUndoOff }));
}

void TestFuseExfat::namesAreMeasuredInUtf16Units_data()
{
    Utf16NameLimitCases::addRows();
}

void TestFuseExfat::namesAreMeasuredInUtf16Units()
{
    Utf16NameLimitCases::checkRun(m_work);
}

// The run's renames go by check and rename, for exFAT has no hard links; its undo refuses, as
// above.
void TestFuseExfat::wholeWorkSucceedsOnConfinedThreads()
{
    const QStringList names { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s };
    for (const QString &name : names)
        QVERIFY(QFile(m_work + name).open(QIODevice::WriteOnly));
    QStringList added;
    for (const QString &name : names)
        added.append(u"_"_s + name);
    checkWholeWorkOnWorkThreads(m_work, m_mount + u'/', names, undoThatCannotTell(names), added);
}

QTEST_GUILESS_MAIN(TestFuseExfat)
#include "tst_fuse_exfat.moc"
