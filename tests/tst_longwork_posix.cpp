// Long work where the system lets the process make no thread (its limit of processes reached):
// the work runs on the window's thread instead, whole, and its window calls are made there.
#include "app/work/LongWork.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <system_error>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestLongWorkPosix : public QObject {
    Q_OBJECT

private slots:
    void workRunsHereWhenNoThreadCanBeMade();
};

void TestLongWorkPosix::workRunsHereWhenNoThreadCanBeMade()
{
    // Root is not held to the limit: the test runs again in a process of a user without rights.
    if (geteuid() == 0) {
        if (qEnvironmentVariableIsSet("KESTRIN_TEST_AS_USER"))
            QFAIL("the process kept root's rights");
        const passwd *nobody = getpwnam("nobody");
        if (!nobody)
            QSKIP("no user without rights to run as");
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KESTRIN_TEST_AS_USER"_s, u"1"_s);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([uid, gid] {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(125);
        });
        child.start(
            QCoreApplication::applicationFilePath(), { u"workRunsHereWhenNoThreadCanBeMade"_s });
        QVERIFY(child.waitForFinished(-1));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            output.constData());
        if (output.contains("SKIP   :"))
            QSKIP(output.constData());
        return;
    }

    rlimit before {};
    QCOMPARE(getrlimit(RLIMIT_NPROC, &before), 0);
    rlimit none = before;
    none.rlim_cur = 0;
    QCOMPARE(setrlimit(RLIMIT_NPROC, &none), 0);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_NPROC, &before); });
    try {
        std::thread([] {}).join();
        QSKIP("the system makes threads beyond the limit");
    } catch (const std::system_error &) {
    }

    int ends = 0;
    LongWork work([&] { ++ends; });
    std::thread::id ranOn;
    bool busyInWork = false;
    bool windowCallMade = false;
    const bool ran = work.runWork([&] {
        ranOn = std::this_thread::get_id();
        busyInWork = work.isBusy();
        work.onWindowThread([&] { windowCallMade = true; });
    });

    QVERIFY(ran);
    QCOMPARE(ranOn, std::this_thread::get_id());
    QVERIFY(busyInWork);
    QVERIFY(windowCallMade);
    QVERIFY(!work.isBusy());
    QCOMPARE(ends, 0);
}

QTEST_MAIN(TestLongWorkPosix)
#include "tst_longwork_posix.moc"
