// Where the program keeps its settings and which folder it falls back to, decided from where it
// runs, and the program's own files kept out of every run. The user's folders (HOME,
// XDG_CONFIG_HOME) are temporary folders of the test.
#include "platform/FileSystemQueries.h"
#include "platform/FolderFileList.h"
#include "platform/FolderHandle.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"
#include "settings/ProgramPlaces.h"
#include "settings/clsSetfolder.h"
#include "tests/support/ChooserDoubles.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunHarness.h"
#include "tests/support/ScriptedFolderPicker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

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
    BinFolderWithSeparator,
    NextToBinFolder
};

} // namespace

Q_DECLARE_METATYPE(Where)

class TestProgramPlaces : public QObject {
    Q_OBJECT

private slots:
    void init();

    void decision_data();
    void decision();
    void userSettingsFolder_data();
    void userSettingsFolder();
    void installedWriteLandsInUserSettings();
    void homeFromTheUserDatabaseWhereHomeNamesNoFolder_data();
    void homeFromTheUserDatabaseWhereHomeNamesNoFolder();
    void portableRunLeavesProgramFilesAlone();
    void ownFilesLeftOutOnlyInTheirFolder();
    void folderWritableAsTheSystemSays();
    void packageBinFolderCountsAsInstalled();
    void sameExistingPathNeedsBothToExist();

private:
    QString inRoot(const QString &name) const { return native(m_root->path() + u'/' + name); }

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
    qputenv("HOME", QFile::encodeName(m_home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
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
    QTest::newRow("the bin folder given with a trailing separator: installed")
        << Where::BinFolderWithSeparator << true << true;
    QTest::newRow("a folder whose name begins like the bin folder's: portable")
        << Where::NextToBinFolder << true << false;
}

void TestProgramPlaces::decision()
{
    QFETCH(Where, where);
    QFETCH(bool, writable);
    QFETCH(bool, installed);

    const QString bin = inRoot(u"bin"_s);
    QVERIFY(QDir().mkpath(bin));
    QString binSetting = bin;
    QString programFolder = inRoot(u"portable"_s);
    switch (where) {
    case Where::Elsewhere:
        break;
    case Where::BinFolder:
        programFolder = bin;
        break;
    case Where::BinFolderThroughLink:
        programFolder = inRoot(u"link-to-bin"_s);
        QVERIFY(QFile::link(bin, programFolder));
        break;
    case Where::BinFolderWithSeparator:
        programFolder = bin;
        binSetting = bin + QDir::separator();
        break;
    case Where::NextToBinFolder:
        programFolder = bin + u"2"_s;
        break;
    }
    QVERIFY(QDir().mkpath(programFolder));
    const QString executable = native(programFolder + u"/kestrin"_s);

    const ProgramPlaces places = decideProgramPlaces({ executable, { binSetting }, writable });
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
        = decideProgramPlaces({ executable, { binSetting }, writable, { u"lib/a.dll"_s } });
    QCOMPARE(withLibrary.ownFiles().last(), native(programFolder + u"/lib/a.dll"_s));
}

// An installed copy's settings folder follows XDG_CONFIG_HOME; without one, or with one that is
// not an absolute path (which the XDG rules say to ignore), it is ~/.config.
void TestProgramPlaces::userSettingsFolder_data()
{
    QTest::addColumn<QByteArray>("configHome"); // null: unset
    QTest::addColumn<QString>("expected"); // "~" stands for the home folder

    QTest::newRow("XDG_CONFIG_HOME set")
        << QByteArray("/elsewhere/cfg") << u"/elsewhere/cfg/kestrin"_s;
    QTest::newRow("XDG_CONFIG_HOME unset") << QByteArray() << u"~/.config/kestrin"_s;
    QTest::newRow("XDG_CONFIG_HOME relative") << QByteArray("cfg") << u"~/.config/kestrin"_s;
}

void TestProgramPlaces::userSettingsFolder()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    const ProgramPlaces places = decideProgramPlaces({ inRoot(u"kestrin"_s), {}, false });
    QCOMPARE(places.settingsFolder, native(expected.replace(u"~"_s, m_home)));
}

// The chooser of an installed copy reads and writes the settings file in the user's settings
// folder, which it makes on the first write, and falls back to the home folder.
void TestProgramPlaces::installedWriteLandsInUserSettings()
{
    const QString programFolder = inRoot(u"usr-bin"_s);
    const QString work = inRoot(u"photos"_s);
    QVERIFY(QDir().mkpath(programFolder) && QDir().mkpath(work));
    const ProgramPlaces places
        = decideProgramPlaces({ native(programFolder + u"/kestrin"_s), {}, false });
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
    QVERIFY(program.create(names + QStringList { u"KESTRIN"_s }) && elsewhere.create(names));
    const ProgramPlaces portable
        = decideProgramPlaces({ native(program.path() + u"kestrin"_s), {}, true });

    const auto listed = [](FolderFileList &list, const QString &folder) {
        list.read(FolderHandle(folder));
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result.append(list.names().name(i));
        return result;
    };
    FolderFileList files(portable.ownFiles());
    QCOMPARE(listed(files, program.path()), (QStringList { u"a.txt"_s, u"KESTRIN"_s }));
    QCOMPARE(listed(files, elsewhere.path()), names);
    // Spelt without the trailing separator, and read again, the folder is still the program's.
    const FolderHandle bare(native(program.path()).chopped(1));
    files.read(bare);
    files.read(bare);
    QCOMPARE(files.count(), 2);

    const ProgramPlaces installed
        = decideProgramPlaces({ native(program.path() + u"kestrin"_s), {}, false });
    QVERIFY(QDir().mkpath(installed.settingsFolder));
    QVERIFY(writeBytes(installed.settingsFile(), "[DEFAULT]\r\n"));
    QVERIFY(writeBytes(installed.settingsFolder + u"/notes.txt"_s, "x"));
    FolderFileList installedFiles(installed.ownFiles());
    QCOMPARE(listed(installedFiles, installed.settingsFolder), QStringList { u"notes.txt"_s });
    // There the executable is still the program's, but Filepath.ini is an ordinary file.
    QCOMPARE(listed(installedFiles, program.path()),
        (QStringList { u"a.txt"_s, u"Filepath.ini"_s, u"KESTRIN"_s }));
}

void TestProgramPlaces::folderWritableAsTheSystemSays()
{
    const QString file = inRoot(u"file"_s);
    QVERIFY(writeBytes(file, "x"));
    QVERIFY(folderWritable(m_root->path()));
    QVERIFY(!folderWritable(inRoot(u"missing"_s)));
    QVERIFY(!folderWritable(file));
    QVERIFY(!folderWritable(QString()));
}

// The Debian package puts the program into /usr/bin, which the build's own install folder
// (/usr/local/bin by default) is not: a copy run from there is installed even where it could
// write beside itself.
void TestProgramPlaces::packageBinFolderCountsAsInstalled()
{
    const ProgramPlaces places
        = decideProgramPlaces({ u"/usr/bin/kestrin"_s, installBinFolders(), true });
    QVERIFY(places.installed);
    QCOMPARE(places.settingsFolder, m_config + u"/kestrin"_s);
}

void TestProgramPlaces::sameExistingPathNeedsBothToExist()
{
    QVERIFY(sameExistingPath(m_root->path(), m_root->path() + u'/'));
    QVERIFY(!sameExistingPath(inRoot(u"missing"_s), inRoot(u"missing"_s)));
    QVERIFY(!sameExistingPath(inRoot(u"missing"_s), inRoot(u"gone"_s)));
    QVERIFY(!sameExistingPath(m_root->path(), inRoot(u"missing"_s)));
}

void TestProgramPlaces::homeFromTheUserDatabaseWhereHomeNamesNoFolder_data()
{
    QTest::addColumn<QByteArray>("home"); // null: unset
    QTest::newRow("HOME unset") << QByteArray();
    QTest::newRow("HOME empty") << QByteArray("");
    QTest::newRow("HOME a file") << QByteArray("<file>");
    QTest::newRow("HOME a folder that is gone") << QByteArray("<gone>");
    QTest::newRow("HOME relative") << QByteArray("home");
}

// Qt's home would be the root folder here, and a run would rename the files there.
void TestProgramPlaces::homeFromTheUserDatabaseWhereHomeNamesNoFolder()
{
    QFETCH(QByteArray, home);
    const passwd *user = getpwuid(getuid());
    if (!user || !QFileInfo(QFile::decodeName(user->pw_dir)).isDir())
        QSKIP("the user database gives this user no home folder");
    const QString databaseHome = QFile::decodeName(user->pw_dir);
    QVERIFY(writeBytes(inRoot(u"file"_s), "x"));
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root->path())); // where a relative "home" would be found
    if (home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME",
            home.replace("<file>", QFile::encodeName(inRoot(u"file"_s)))
                .replace("<gone>", QFile::encodeName(inRoot(u"gone"_s))));
    qunsetenv("XDG_CONFIG_HOME");

    const ProgramPlaces places = decideProgramPlaces({ inRoot(u"kestrin"_s), {}, false });
    QVERIFY(QDir::setCurrent(startFolder));
    QCOMPARE(places.fallbackFolder, databaseHome);
    QCOMPARE(places.settingsFolder, databaseHome + u"/.config/kestrin"_s);
}

QTEST_MAIN(TestProgramPlaces)
#include "tst_programplaces.moc"
