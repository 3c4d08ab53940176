// The user's folders and the install folders of an installed copy on Windows, as the system's
// known folders give them, and a folder's writability found by making a file there.
#include "platform/FileSystemQueries.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestProgramFoldersWin : public QObject {
    Q_OBJECT

private slots:
    void foldersOfAnInstalledCopyAreTheSystems();
    void folderWhereNoFileCanBeMadeIsNotWritable();
};

// An installed copy keeps its settings in %APPDATA%\Kestrin and falls back to the profile folder;
// Program Files is an install root. The known folders and the environment agree on them.
void TestProgramFoldersWin::foldersOfAnInstalledCopyAreTheSystems()
{
    const UserFolders user = userFolders();
    QCOMPARE(user.settings.toLower(), (qEnvironmentVariable("APPDATA") + u"\\Kestrin"_s).toLower());
    QCOMPARE(user.home.toLower(), qEnvironmentVariable("USERPROFILE").toLower());
    const InstallFolders install = installFolders();
    QVERIFY(install.roots.contains(qEnvironmentVariable("ProgramFiles"), Qt::CaseInsensitive));
    QVERIFY(install.binFolders.isEmpty());
}

// Wine's drive Z: is the Linux root: its /proc takes no new file whatever the rights say, for
// root too, which is where rights alone said writable.
void TestProgramFoldersWin::folderWhereNoFileCanBeMadeIsNotWritable()
{
    const QString proc = u"Z:\\proc"_s;
    if (!QDir(proc + u"\\self"_s).exists())
        QSKIP("not under Wine: no Linux /proc at Z:");
    QVERIFY(!folderWritable(proc));
}

QTEST_GUILESS_MAIN(TestProgramFoldersWin)
#include "tst_programfolders_win.moc"
