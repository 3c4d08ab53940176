#pragma once

#include <QString>

// The settings file Filepath.ini in the program's folder, which remembers the work folder as two
// lines, "[DEFAULT]" and "DEFAULTPATH=<folder>". Nothing is cached: each call opens, uses and
// closes the file. applicationFolder is the program's folder; tests pass a folder of their own.
namespace basInfodrv {

// The lookup's failure result; no successful lookup other than "returnpath" can give it.
inline const QString kNothing = QStringLiteral("NOTHING");

// "returnpath": the settings file's path (the file is not opened). Any other key: the value of
// the first line that begins with key (exact letter case), after the one character that follows
// the key, untrimmed, with the separator appended unless it ends in one; "" when no line begins
// with key; kNothing when the file cannot be read or that line is the key alone.
QString Getinfo(const QString &key, const QString &applicationFolder);

// Replaces the settings file with "[DEFAULT]" and "DEFAULTPATH=" + folder, each ended by CR LF,
// in the system's locale encoding. Throws OperationError when the file cannot be written.
void writeWorkFolder(const QString &folder, const QString &applicationFolder);

} // namespace basInfodrv
