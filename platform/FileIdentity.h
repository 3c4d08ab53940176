#pragma once

#include <QtGlobal>

// Which file a folder entry is, whatever its name: a rename keeps it, another file put under the
// same name while the first still exists has another.
struct FileId {
    quint64 volume = 0; // device (POSIX) or volume serial number (Windows)
    quint64 file = 0; // inode number (POSIX) or file ID (Windows)
    qint64 birth = 0; // creation time where the listing gives one (Windows), else 0

    friend bool operator==(const FileId &, const FileId &) = default;
};
