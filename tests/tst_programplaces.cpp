// Where the program keeps its settings and which folder it falls back to, decided from where it
// runs, and the program's own files kept out of every run. The user's folders are temporary
// folders of the test.
#include "platform/FileSystemQueries.h"
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "platform/ProgramFolders.h"
#include "rename/BatchRun.h"
#include "settings/ProgramPlaces.h"
#include "settings/clsSetfolder.h"
#include "tests/support/ChooserDoubles.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunHarness.h"
#include "tests/support/ScriptedFolderPicker.h"
#include "tests/support/SystemTools.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// How the executable's folder relates to the bin folder the build installs into.
enum class Where {
    Elsewhere,
    BinFolder,
    BinFolderThroughLink,
    BinFolderThroughBindMount,
    BinFolderWithSeparator,
    NextToBinFolder,
    UnderInstallRoot,
    InstallRoot,
    NextToInstallRoot
};

} // namespace

Q_DECLARE_METATYPE(Where)

class TestProgramPlaces : public QObject {
    Q_OBJECT

private slots:
    void init();

    void decision_data();
    void decision();
    void copyUnderProgramFilesIsInstalled();
    void installedWriteLandsInUserSettings();
    void portableRunLeavesProgramFilesAlone();
    void ownFilesLeftOutOnlyInTheirFolder();
    void folderWritableAsTheSystemSays();
    void sameFileOrFolderNeedsBothToExist();

private:
    QString inRoot(const QString &name) const { return native(m_root->path() + u'/' + name); }
    UserFolders user() const { return { m_config + u"/kestrin"_s, m_home }; }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_config;
};

void TestProgramPlaces::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_home = inRoot(u"home"_s);
    m_config = inRoot(u"config"_s);
    QVERIFY(QDir().mkpath(m_home));
}

void TestProgramPlaces::decision_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("installed");

    QTest::newRow("a folder the user can write: portable") << Where::Elsewhere << true << false;
    QTest::newRow("a folder the user cannot write: installed") << Where::Elsewhere << false << true;
    QTest::newRow("the bin folder, writable as for root: installed")
        << Where::BinFolder << true << true;
    QTest::newRow("the bin folder reached through a link: installed")
        << Where::BinFolderThroughLink << true << true;
    QTest::newRow("the bin folder reached through a bind mount: installed")
        << Where::BinFolderThroughBindMount << true << true;
    QTest::newRow("the bin folder given with a trailing separator: installed")
        << Where::BinFolderWithSeparator << true << true;
    QTest::newRow("a folder whose name begins like the bin folder's: portable")
        << Where::NextToBinFolder << true << false;
    QTest::newRow("a folder below an install root: installed")
        << Where::UnderInstallRoot << true << true;
    QTest::newRow("the install root itself: installed") << Where::InstallRoot << true << true;
    QTest::newRow("a folder whose name begins like the install root's: portable")
        << Where::NextToInstallRoot << true << false;
}

void TestProgramPlaces::decision()
{
    QFETCH(Where, where);
    QFETCH(bool, writable);
    QFETCH(bool, installed);

    const QString bin = inRoot(u"bin"_s);
    const QString installRoot = inRoot(u"Programs"_s);
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(installRoot));
    QString binSetting = bin;
    QString programFolder = inRoot(u"portable"_s);
    QString mountPoint;
    switch (where) {
    case Where::Elsewhere:
        break;
    case Where::BinFolder:
        programFolder = bin;
        break;
    case Where::BinFolderThroughLink:
        programFolder = inRoot(u"link-to-bin"_s);
        // Windows makes a shortcut here, which is a file, not a link to the folder.
        if (!QFile::link(bin, programFolder) || !QFileInfo(programFolder).isSymbolicLink())
            QSKIP("No symbolic link to a folder here.");
        break;
    case Where::BinFolderThroughBindMount:
        programFolder = inRoot(u"bound-bin"_s);
        QVERIFY(QDir().mkpath(programFolder));
        if (!runSystemTool(u"mount"_s, { u"--bind"_s, bin, programFolder }))
            QSKIP("bind mounts are not permitted here (they need root and the mount tool)");
        mountPoint = programFolder;
        break;
    case Where::BinFolderWithSeparator:
        programFolder = bin;
        binSetting = bin + QDir::separator();
        break;
    case Where::NextToBinFolder:
        programFolder = bin + u"2"_s;
        break;
    case Where::UnderInstallRoot:
        programFolder = native(installRoot + u"/Kestrin/program"_s);
        break;
    case Where::InstallRoot:
        programFolder = installRoot;
        break;
    case Where::NextToInstallRoot:
        programFolder = installRoot + u" Portable"_s;
        break;
    }
    const auto unmount = qScopeGuard([&] {
        if (!mountPoint.isEmpty())
            runSystemTool(u"umount"_s, { mountPoint });
    });
    QVERIFY(QDir().mkpath(programFolder));
    const QString executable = native(programFolder + u"/kestrin"_s);

    const ProgramPlaces places = decideProgramPlaces(
        { executable, { { binSetting }, { installRoot } }, writable }, user());
    QCOMPARE(places.installed, installed);
    QCOMPARE(places.executable, executable);
    if (installed) {
        QCOMPARE(places.settingsFolder, native(m_config + u"/kestrin"_s));
        QCOMPARE(places.fallbackFolder, m_home);
    } else {
        QCOMPARE(places.settingsFolder, programFolder);
        QCOMPARE(places.fallbackFolder, programFolder);
    }
    QCOMPARE(places.settingsFile(), native(places.settingsFolder + u"/Filepath.ini"_s));
    QCOMPARE(places.ownFiles(), (QStringList { executable, places.settingsFile() }));

    const ProgramPlaces withLibrary
        = decideProgramPlaces({ executable, {}, writable, { u"lib/a.dll"_s } }, user());
    QCOMPARE(withLibrary.ownFiles().last(), native(programFolder + u"/lib/a.dll"_s));
}

// A copy anywhere under the system's own install folders (Program Files on Windows) is installed
// even where the user may write, as an administrator may.
void TestProgramPlaces::copyUnderProgramFilesIsInstalled()
{
    const QStringList roots = installFolders().roots;
    if (roots.isEmpty())
        QSKIP("This system has no install folders that hold whole programs.");
    QTemporaryDir folder(roots.first() + u"/kestrin-test-XXXXXX"_s);
    if (!folder.isValid())
        QSKIP("The user may not create folders under Program Files.");
    const QString programFolder = native(folder.path() + u"/bin"_s);
    QVERIFY(QDir().mkpath(programFolder));
    const ProgramPlaces places = decideProgramPlaces(
        { native(programFolder + u"/kestrin.exe"_s), installFolders(), true }, user());
    QVERIFY(places.installed);
    QCOMPARE(places.fallbackFolder, m_home);
}

// The chooser of an installed copy reads and writes the settings file in the user's settings
// folder, which it makes on the first write, and falls back to the home folder.
void TestProgramPlaces::installedWriteLandsInUserSettings()
{
    const QString programFolder = inRoot(u"usr-bin"_s);
    const QString work = inRoot(u"photos"_s);
    QVERIFY(QDir().mkpath(programFolder) && QDir().mkpath(work));
    const ProgramPlaces places
        = decideProgramPlaces({ native(programFolder + u"/kestrin"_s), {}, false }, user());
    QVERIFY(places.installed);
    QVERIFY(!QFileInfo::exists(m_config));

    ScriptedFolderPicker picker;
    RecordingView messages;
    PlainCaption label;
    clsSetfolder chooser(picker, messages, places.settingsFolder, places.fallbackFolder);
    chooser.Setobj(label);
    chooser.SetBegin();
    QCOMPARE(label.text, m_home + QDir::separator());

    picker.answer = work;
    chooser.Opendlg();
    QCOMPARE(messages.events, QStringList());
    const QString settingsFile = native(m_config + u"/kestrin/Filepath.ini"_s);
    QCOMPARE(readBytes(settingsFile),
        "[DEFAULT]\r\nDEFAULTPATH=" + systemBytes(work + QDir::separator()) + "\r\n");
    QVERIFY(!QFileInfo::exists(programFolder + u"/Filepath.ini"_s));

    // The next start finds the folder there.
    PlainCaption nextLabel;
    clsSetfolder next(picker, messages, places.settingsFolder, places.fallbackFolder);
    next.Setobj(nextLabel);
    next.SetBegin();
    QCOMPARE(nextLabel.text, work + QDir::separator());
}

// A portable copy's first run works on its own folder, which holds the executable, the settings
// file and the files installed with it: the run renames every other file and leaves those as
// they are.
void TestProgramPlaces::portableRunLeavesProgramFilesAlone()
{
    TestFolder folder;
    const QStringList others { u"a.txt"_s, u"b.txt"_s };
    QVERIFY(folder.create(
        others + QStringList { u"kestrin"_s, u"Filepath.ini"_s, u"core.dll"_s, u"NOTICE"_s }));
    const ProgramPlaces places = decideProgramPlaces({ native(folder.path() + u"kestrin"_s), {},
        true, { u"core.dll"_s, u"NOTICE"_s, u"plugins/x.dll"_s } });
    QVERIFY(!places.installed);

    FolderFileList files(places.ownFiles());
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);
    run.cmdFrmmain_Click(RunOperation::AddName, folder.path(), addFields(u"x_"_s));

    QCOMPARE(view.events, ExpectedOutputs::kCompleted);
    QCOMPARE(folder.names(),
        (QStringList { u"Filepath.ini"_s, u"NOTICE"_s, u"core.dll"_s, u"kestrin"_s, u"x_a.txt"_s,
            u"x_b.txt"_s }));
    QCOMPARE(folder.escaped(), QStringList());
}

// The own files are left out only in their own folder and only by their own names: the same
// names elsewhere, and names that differ in letter case on a file system that tells case apart,
// are ordinary files. An installed copy's settings file is left out of the settings folder.
void TestProgramPlaces::ownFilesLeftOutOnlyInTheirFolder()
{
    TestFolder program;
    TestFolder elsewhere;
    const QStringList names { u"a.txt"_s, u"Filepath.ini"_s, u"kestrin"_s };
    QVERIFY(program.create(names) && elsewhere.create(names));
    // Where the file system folds letter case, KESTRIN is the executable itself.
    const bool caseApart = program.create(u"KESTRIN"_s);
    const QStringList upper = caseApart ? QStringList { u"KESTRIN"_s } : QStringList();
    const ProgramPlaces portable
        = decideProgramPlaces({ native(program.path() + u"kestrin"_s), {}, true }, user());

    const auto listed = [](FolderFileList &list, const QString &folder) {
        list.read(FolderHandle(folder));
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result.append(list.names().name(i));
        return result;
    };
    FolderFileList files(portable.ownFiles());
    QCOMPARE(listed(files, program.path()), QStringList { u"a.txt"_s } + upper);
    QCOMPARE(listed(files, elsewhere.path()), names);
    // Spelt without the trailing separator, and read again, the folder is still the program's.
    const FolderHandle bare(native(program.path()).chopped(1));
    files.read(bare);
    files.read(bare);
    QCOMPARE(files.count(), 1 + upper.size());

    const ProgramPlaces installed
        = decideProgramPlaces({ native(program.path() + u"kestrin"_s), {}, false }, user());
    QVERIFY(QDir().mkpath(installed.settingsFolder));
    QVERIFY(writeBytes(installed.settingsFile(), "[DEFAULT]\r\n"));
    QVERIFY(writeBytes(installed.settingsFolder + u"/notes.txt"_s, "x"));
    FolderFileList installedFiles(installed.ownFiles());
    QCOMPARE(listed(installedFiles, installed.settingsFolder), QStringList { u"notes.txt"_s });
    // There the executable is still the program's, but Filepath.ini is an ordinary file.
    QCOMPARE(listed(installedFiles, program.path()),
        (QStringList { u"a.txt"_s, u"Filepath.ini"_s } + upper));
}

void TestProgramPlaces::folderWritableAsTheSystemSays()
{
    const QString folder = inRoot(u"folder"_s);
    const QString file = native(folder + u"/file"_s);
    QVERIFY(QDir().mkpath(folder) && writeBytes(file, "x"));
    QVERIFY(folderWritable(folder));
    QVERIFY(!folderWritable(inRoot(u"missing"_s)));
    QVERIFY(!folderWritable(file));
    QVERIFY(!folderWritable(QString()));
    // Where the answer takes a file made there, that file is gone again.
    QCOMPARE(QDir(folder).entryList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { u"file"_s });
}

void TestProgramPlaces::sameFileOrFolderNeedsBothToExist()
{
    QVERIFY(sameFileOrFolder(m_root->path(), m_root->path() + u'/'));
    QVERIFY(!sameFileOrFolder(inRoot(u"missing"_s), inRoot(u"missing"_s)));
    QVERIFY(!sameFileOrFolder(inRoot(u"missing"_s), inRoot(u"gone"_s)));
    QVERIFY(!sameFileOrFolder(m_root->path(), inRoot(u"missing"_s)));
    QVERIFY(!sameFileOrFolder(QString(), QString()));
}

QTEST_MAIN(TestProgramPlaces)
#include "tst_programplaces.moc"
