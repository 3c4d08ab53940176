#pragma once

#include <QString>
#include <QStringList>

// Line-oriented text files in the system's locale encoding (the ANSI code page on Windows),
// opened, used and closed within one call.

// Reads every line of path, without line ends; CR LF, LF and a lone CR each end a line, and a
// last line without a line end counts too. Only a regular file of at most maxBytes is read (see
// readRegularFile). Throws OperationError when the file cannot be opened or read, is not a
// regular file, is larger than maxBytes, or holds bytes that are not text in the encoding.
QStringList readTextLines(const QString &path, qsizetype maxBytes);

// Replaces path, atomically, by a file of each line followed by CR LF, with no byte-order mark.
// Throws OperationError, leaving any previous file as it was, when the file cannot be written
// completely or when a line holds a character the encoding cannot represent (the file would read
// back as another text).
void writeTextLines(const QString &path, const QStringList &lines);
