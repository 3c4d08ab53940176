// The user's folders and the install folders of an installed copy on POSIX systems: the XDG
// settings folder, the home folder where HOME names none, and the Debian package's bin folder.
#include "platform/ProgramFolders.h"
#include "settings/ProgramPlaces.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestProgramFoldersPosix : public QObject {
    Q_OBJECT

private slots:
    void init();

    void settingsFolderFollowsXdg_data();
    void settingsFolderFollowsXdg();
    void homeFromTheUserDatabaseWhereHomeNamesNoFolder_data();
    void homeFromTheUserDatabaseWhereHomeNamesNoFolder();
    void noHomeAnywhereGivesNoSettingsFolder();
    void packageBinFolderCountsAsInstalled();

private:
    QString inRoot(const QString &name) const { return m_root->path() + u'/' + name; }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
};

void TestProgramFoldersPosix::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_home = inRoot(u"home"_s);
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", QFile::encodeName(m_home));
    qunsetenv("XDG_CONFIG_HOME");
}

// XDG_CONFIG_HOME counts only as an absolute path, as the XDG rules say; else ~/.config.
void TestProgramFoldersPosix::settingsFolderFollowsXdg_data()
{
    QTest::addColumn<QByteArray>("configHome"); // null: unset
    QTest::addColumn<QString>("expected"); // "~" stands for the home folder

    QTest::newRow("XDG_CONFIG_HOME set")
        << QByteArray("/elsewhere/cfg") << u"/elsewhere/cfg/kestrin"_s;
    QTest::newRow("XDG_CONFIG_HOME unset") << QByteArray() << u"~/.config/kestrin"_s;
    QTest::newRow("XDG_CONFIG_HOME relative") << QByteArray("cfg") << u"~/.config/kestrin"_s;
}

void TestProgramFoldersPosix::settingsFolderFollowsXdg()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    if (!configHome.isNull())
        qputenv("XDG_CONFIG_HOME", configHome);
    const UserFolders user = userFolders();
    QCOMPARE(user.settings, expected.replace(u"~"_s, m_home));
    QCOMPARE(user.home, m_home);
}

void TestProgramFoldersPosix::homeFromTheUserDatabaseWhereHomeNamesNoFolder_data()
{
    QTest::addColumn<QByteArray>("home"); // null: unset
    QTest::newRow("HOME unset") << QByteArray();
    QTest::newRow("HOME empty") << QByteArray("");
    QTest::newRow("HOME a file") << QByteArray("<file>");
    QTest::newRow("HOME a folder that is gone") << QByteArray("<gone>");
    QTest::newRow("HOME relative") << QByteArray("home");
}

// Qt's home would be the root folder here, and a run would rename the files there.
void TestProgramFoldersPosix::homeFromTheUserDatabaseWhereHomeNamesNoFolder()
{
    QFETCH(QByteArray, home);
    const passwd *entry = getpwuid(getuid());
    if (!entry || !QFileInfo(QFile::decodeName(entry->pw_dir)).isDir())
        QSKIP("the user database gives this user no home folder");
    const QString databaseHome = QFile::decodeName(entry->pw_dir);
    QVERIFY(writeBytes(inRoot(u"file"_s), "x"));
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root->path())); // where a relative "home" would be found
    if (home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME",
            home.replace("<file>", QFile::encodeName(inRoot(u"file"_s)))
                .replace("<gone>", QFile::encodeName(inRoot(u"gone"_s))));

    const UserFolders user = userFolders();
    QVERIFY(QDir::setCurrent(startFolder));
    QCOMPARE(user.home, databaseHome);
    QCOMPARE(user.settings, databaseHome + u"/.config/kestrin"_s);
    const ProgramPlaces places = decideProgramPlaces({ inRoot(u"kestrin"_s), {}, false });
    QCOMPARE(places.fallbackFolder, databaseHome);
}

// A user whose HOME is unset and whose entry in the user database names a folder that does not
// exist (as "nobody"'s does) has no settings folder: not one below the root folder. Asked in a
// child process that takes that user's identity.
void TestProgramFoldersPosix::noHomeAnywhereGivesNoSettingsFolder()
{
    if (geteuid() != 0)
        QSKIP("needs root to take another user's identity");
    const passwd *nobody = getpwnam("nobody");
    if (!nobody || QFileInfo::exists(QFile::decodeName(nobody->pw_dir)))
        QSKIP("no user here lacks a home folder");
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(fds[0]);
        qunsetenv("HOME");
        if (setgid(gid) != 0 || setuid(uid) != 0)
            _exit(2);
        const UserFolders user = userFolders();
        const QByteArray answer = (user.settings + u'\n' + user.home).toUtf8();
        _exit(write(fds[1], answer.constData(), size_t(answer.size())) == answer.size() ? 0 : 3);
    }
    close(fds[1]);
    QFile answer;
    QVERIFY(answer.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QString folders = QString::fromUtf8(answer.readAll());
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(folders, u"\n"_s); // no settings folder, no home
}

// The Debian package puts the program into /usr/bin, which the build's own install folder
// (/usr/local/bin by default) is not: a copy run from there is installed even where it could
// write beside itself.
void TestProgramFoldersPosix::packageBinFolderCountsAsInstalled()
{
    const ProgramPlaces places
        = decideProgramPlaces({ u"/usr/bin/kestrin"_s, installFolders(), true });
    QVERIFY(places.installed);
    QCOMPARE(places.settingsFolder, m_home + u"/.config/kestrin"_s);
}

QTEST_GUILESS_MAIN(TestProgramFoldersPosix)
#include "tst_programfolders_posix.moc"
