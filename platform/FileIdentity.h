#pragma once

#include <QString>
#include <QtGlobal>

// Which file a folder entry is, whatever its name: a rename keeps it, another file put under the
// same name has another. The birth time guards against a number the system reuses for a new file.
struct FileId
{
    quint64 volume = 0; // device (POSIX) or volume serial number (Windows)
    quint64 file = 0;   // inode number (POSIX) or file index (Windows)
    qint64 birth = 0;   // creation time where the file system keeps one, else 0

    friend bool operator==(const FileId &, const FileId &) = default;
};

// The identity of the entry at path itself (a link is not followed). One status call.
// Throws OperationError with the system's reason when the entry cannot be read.
FileId fileIdentity(const QString &path);
