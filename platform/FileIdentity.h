#pragma once

#include <QList>
#include <QtGlobal>

#include <limits>

// A birth time that the file system does not keep, or the listing does not give.
inline constexpr qint64 kUnknownBirth = std::numeric_limits<qint64>::min();

// Which file a folder entry is, whatever its name: a rename keeps it. Inode numbers and file IDs
// can be given to a new file once the old one is gone, which the birth time tells apart.
struct FileId {
    quint64 volume = 0; // device (POSIX) or volume serial number (Windows)
    quint64 file = 0; // inode number (POSIX) or file ID (Windows); 0 where none can be trusted
    // When the file was made, on the file system's clock: nanoseconds since 1970 (POSIX) or the
    // creation time in 100 ns since 1601 (Windows).
    qint64 birth = kUnknownBirth;

    friend bool operator==(const FileId &, const FileId &) = default;
};

// Whether two identities name one file or folder by volume and number alone: for identities read
// in different ways, whose birth times need not agree.
inline bool sameVolumeAndFile(const FileId &first, const FileId &second)
{
    return first.volume == second.volume && first.file == second.file;
}

// Which file each file of a read is, file i's at index i: lists that copies share, as Qt's lists
// do.
struct FileIdentities {
    quint64 volume = 0; // FileId::volume of every file
    QList<quint64> files; // FileId::file of each file
    QList<qint64> births; // FileId::birth of each file, or empty where the read gives none

    FileId at(qsizetype index) const
    {
        return FileId { volume, files.at(index),
            births.isEmpty() ? kUnknownBirth : births.at(index) };
    }
};
