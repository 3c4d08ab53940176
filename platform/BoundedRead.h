#pragma once

#include "platform/OperationError.h"
#include "platform/PlatformMessages.h"

#include <QByteArray>
#include <QString>

// What the readers of regular files on each OS share: their error text and the bounded read.

inline OperationError regularFileError(const QString &path, const QString &reason)
{
    return OperationError(QStringLiteral("%1: %2").arg(path, reason));
}

// Reads path's open file to its end through readChunk(buffer, size), which returns the bytes it
// read (0 at the end) or throws. One byte more than allowed is asked for, so a file that grew
// since its size was checked is refused too.
template <typename ReadChunk>
QByteArray readAtMost(const QString &path, qsizetype maxBytes, ReadChunk readChunk)
{
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const qsizetype got = readChunk(bytes.data() + total, bytes.size() - total);
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes)
        throw regularFileError(path, PlatformMessages::kFileTooLarge);
    bytes.truncate(total);
    return bytes;
}
