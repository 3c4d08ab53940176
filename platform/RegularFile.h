#pragma once

#include <QByteArray>
#include <QString>

// The whole contents of path, read only when path is a regular file (a link to one counts) of
// at most maxBytes bytes. The file is opened without blocking and its type checked on the open
// handle, so a FIFO, a device or a folder in its place is never waited on or read. Throws
// OperationError with the reason for anything else: missing, unreadable, not a regular file,
// or larger than maxBytes (nothing of such a file is returned).
QByteArray readRegularFile(const QString &path, qsizetype maxBytes);
