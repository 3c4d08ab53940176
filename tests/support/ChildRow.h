#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTest>

// A row whose case ends its own process runs again in a child of the test program, which runs
// that row alone and ends; the parent checks how.
namespace ChildRow {

// Whether this process is the child that runs the row.
inline bool inChild()
{
    return qEnvironmentVariableIsSet("KESTRIN_TEST_CHILD");
}

struct Ending {
    int status = -1; // -1 where the child crashed or did not end within a minute
    QString standardError; // lines ending in '\n', whatever the system ends them with
};

// Runs the current row of the test function named function in a child and waits for its end.
inline Ending run(const char *function)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTRIN_TEST_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(function) + u':' + QString::fromUtf8(QTest::currentDataTag()) });
    Ending ending;
    if (child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit)
        ending.status = child.exitCode();
    ending.standardError = QString::fromLocal8Bit(child.readAllStandardError()).remove(u'\r');
    return ending;
}

} // namespace ChildRow
