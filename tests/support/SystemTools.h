#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

// The tool's path, in the system folders too, which a test's PATH may leave out.
inline QString systemTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name,
               { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin") })
                           : found;
}

// Runs a tool; its trimmed standard output, or nothing when it failed.
inline std::optional<QString> runSystemTool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(systemTool(name), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}
