#pragma once

#include <QString>
#include <QStringList>

// Line-oriented text files in the system's locale encoding (the ANSI code page on Windows),
// opened, used and closed within one call.

// Reads every line of path, without line ends; CR LF, LF and a lone CR each end a line, and a
// last line without a line end counts too. Throws OperationError when the file cannot be opened
// or read.
QStringList readTextLines(const QString &path);

// Creates path anew (emptying an existing file) and writes each line followed by CR LF, with no
// byte-order mark. Throws OperationError when the file cannot be created or written completely,
// or when a line holds a character the encoding cannot represent (the file would read back as
// another text).
void writeTextLines(const QString &path, const QStringList &lines);
