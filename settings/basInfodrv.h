#pragma once

#include <QString>

// The settings file Filepath.ini in the settings folder, which remembers the work folder as two
// lines, "[DEFAULT]" and "DEFAULTPATH=<folder>". Nothing is cached: each call opens, uses and
// closes the file. settingsFolder is the program's folder or, for an installed copy, the user's
// (see ProgramPlaces); tests pass a folder of their own.
namespace basInfodrv {

// The lookup's failure result; no successful lookup other than "returnpath" can give it.
inline const QString kNothing = QStringLiteral("NOTHING");

// "returnpath": the settings file's path (the file is not opened). Any other key: the value of
// the first line that begins with key (exact letter case), after the one character that follows
// the key, untrimmed, with the separator appended unless it ends in one; "" when no line begins
// with key; kNothing when the file cannot be read or that line is the key alone. Anything but a
// regular file of a few KiB, in the system's encoding, counts as a file that cannot be read: it
// is never waited on, and never read past that bound. An empty settingsFolder (there is no place
// for the file) gives "" for "returnpath" and kNothing for every key.
QString Getinfo(const QString &key, const QString &settingsFolder);

// Replaces the settings file with "[DEFAULT]" and "DEFAULTPATH=" + folder, each ended by CR LF,
// in the system's locale encoding, replacing the old file only once the new one is complete.
// The settings folder is created first when it is missing.
// Throws OperationError, leaving the old file as it was, when the file cannot be written or
// folder holds a line break, which a line of the file cannot hold, or settingsFolder is empty.
void writeWorkFolder(const QString &folder, const QString &settingsFolder);

} // namespace basInfodrv
