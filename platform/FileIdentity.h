#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// Which file a folder entry is, whatever its name: a rename keeps it, another file put under the
// same name while the first still exists has another.
struct FileId {
    quint64 volume = 0; // device (POSIX) or volume serial number (Windows)
    quint64 file = 0; // inode number (POSIX) or file ID (Windows)
    qint64 birth = 0; // creation time where the listing gives one (Windows), else 0

    friend bool operator==(const FileId &, const FileId &) = default;
};

// The identity of every entry of folder (hidden ones included; a link is not followed), by name,
// from one pass over the folder and no call per file. Throws OperationError with the system's
// reason when the folder cannot be read.
QHash<QString, FileId> folderIdentities(const QString &folder);
