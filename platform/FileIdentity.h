#pragma once

#include <QList>
#include <QtGlobal>

#include <limits>
#include <utility>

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

// The file numbers of a read, file i's at index i: four bytes a number while every number fits in
// them, as inode numbers mostly do, and eight from the first that does not on: the run and its
// undo keep a number a file (its gain: the README, Benchmarks, Tuned code). Copies share the
// numbers, as Qt's lists do.
class FileNumbers {
public:
    qsizetype size() const { return m_wide.isEmpty() ? m_narrow.size() : m_wide.size(); }
    quint64 at(qsizetype index) const
    {
        return m_wide.isEmpty() ? m_narrow.at(index) : m_wide.at(index);
    }
    void append(quint64 number)
    {
        if (m_wide.isEmpty() && number <= std::numeric_limits<quint32>::max()) {
            m_narrow.append(quint32(number));
            return;
        }
        widen();
        m_wide.append(number);
    }
    void set(qsizetype index, quint64 number)
    {
        if (m_wide.isEmpty() && number <= std::numeric_limits<quint32>::max()) {
            m_narrow[index] = quint32(number);
            return;
        }
        widen();
        m_wide[index] = number;
    }
    // Applies move, which puts the numbers of a list in another order, to the list that holds
    // them.
    template <typename Move> void reorder(Move &&move)
    {
        if (m_wide.isEmpty())
            move(m_narrow);
        else
            move(m_wide);
    }

private:
    // Every number into eight bytes, the four-byte list given up.
    void widen()
    {
        if (!m_wide.isEmpty())
            return;
        m_wide.reserve(m_narrow.size() + 1);
        for (const quint32 number : std::as_const(m_narrow))
            m_wide.append(number);
        m_narrow = QList<quint32>();
    }

    QList<quint32> m_narrow; // every number, while each fits in four bytes
    QList<quint64> m_wide; // every number, once one does not; m_narrow is then empty
};

// Which file each file of a read is, file i's at index i: lists that copies share, as Qt's lists
// do.
struct FileIdentities {
    quint64 volume = 0; // FileId::volume of every file
    FileNumbers files; // FileId::file of each file
    QList<qint64> births; // FileId::birth of each file, or empty where the read gives none

    FileId at(qsizetype index) const
    {
        return FileId { volume, files.at(index),
            births.isEmpty() ? kUnknownBirth : births.at(index) };
    }
};
