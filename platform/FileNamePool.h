#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <type_traits>

// A unit of the system's own file names: UTF-8 bytes on POSIX, UTF-16 on Windows.
#ifdef Q_OS_WIN
using FileNameUnit = char16_t;
#else
using FileNameUnit = char;
#endif

// Whether a name joined of a listed name and a text in the system's form (appendJoined) is the
// system's form of the joined text, a plain file name when the text is one, and shown when its
// first part is: where names are UTF-8 as they are. Not on Windows, where "CO" and "N.txt" make
// the name of a device.
#ifdef Q_OS_WIN
inline constexpr bool kNamesJoinAsUnits = false;
#else
inline constexpr bool kNamesJoinAsUnits = true;
#endif

// One file name in the system's own form, followed by a NUL unit that size() leaves out: what a
// system call takes as it is. A view: the units belong to the pool it came from.
class NativeFileName {
public:
    NativeFileName(const FileNameUnit *units, qsizetype size)
        : m_units(units)
        , m_size(size)
    {
    }

    const FileNameUnit *data() const { return m_units; }
    qsizetype size() const { return m_size; }
    // The units as bytes, for hashing and comparing.
    QByteArrayView bytes() const
    {
        return QByteArrayView(
            reinterpret_cast<const char *>(m_units), m_size * qsizetype(sizeof(FileNameUnit)));
    }
    // The name as text. A name of the listing decodes to the text it was checked as.
    QString toString() const
    {
        QString text;
        decode(text);
        return text;
    }
    // Puts the name as text into text, in the room text has where that is enough: a loop over
    // many names allocates for the longest only.
    void decode(QString &text) const;
    // Whether every unit is an ASCII character. Eight bytes at a time, the last eight read as one
    // word overlapping the one before: the listing asks it of every name, and a run of every name
    // it reads (its gain: the README, Benchmarks, Tuned code).
    bool isAscii() const
    {
        using Unit = std::make_unsigned_t<FileNameUnit>;
        const qsizetype size = m_size * qsizetype(sizeof(FileNameUnit));
        if (size < 8)
            return std::all_of(
                m_units, m_units + m_size, [](FileNameUnit unit) { return Unit(unit) < 0x80; });
        // The bits above ASCII in every unit of a word.
        constexpr quint64 kAboveAscii
            = sizeof(FileNameUnit) == 1 ? 0x8080808080808080 : 0xFF80FF80FF80FF80;
        const char *const bytes = reinterpret_cast<const char *>(m_units);
        const auto word = [bytes](qsizetype at) {
            quint64 value;
            std::memcpy(&value, bytes + at, sizeof value);
            return value;
        };
        quint64 any = word(size - 8);
        for (qsizetype at = 0; at + 8 < size; at += 8)
            any |= word(at);
        return (any & kAboveAscii) == 0;
    }
    // The name as text where it is ASCII and its units are bytes: each byte is then the
    // character it is, at the same place, so a rule reads the name without decoding it. Nothing
    // for any other name, and on Windows, where every name is read as text.
    std::optional<QLatin1StringView> asciiText() const
    {
#ifdef Q_OS_WIN
        return std::nullopt;
#else
        return isAscii() ? std::optional(QLatin1StringView(m_units, m_size)) : std::nullopt;
#endif
    }

    friend bool operator==(NativeFileName a, NativeFileName b)
    {
        return a.bytes() == b.bytes();
    }
    // Eight bytes at a time, each word mixed in by a multiplication whose high half is folded
    // back, the last bytes read as one word (overlapping the word before), then spread over every
    // bit by MurmurHash3's finish: the undo hashes names in its inner loop, and Qt's hash of bytes
    // takes several times as long (its gain: the README, Benchmarks, Tuned code).
    friend size_t qHash(NativeFileName name, size_t seed = 0)
    {
        const QByteArrayView bytes = name.bytes();
        const qsizetype size = bytes.size();
        const char *const data = bytes.data();
        const auto load = [](const char *at, auto word) {
            std::memcpy(&word, at, sizeof word);
            return quint64(word);
        };
        quint64 hash = quint64(seed) ^ quint64(size);
        for (qsizetype at = 0; at + 8 < size; at += 8) {
            hash = (hash ^ load(data + at, quint64())) * 0x9E3779B97F4A7C15;
            hash ^= hash >> 32;
        }
        quint64 last = 0;
        if (size >= 8)
            last = load(data + size - 8, quint64());
        else if (size >= 4)
            last = load(data, quint32()) << 32 | load(data + size - 4, quint32());
        else if (size > 0)
            last = quint64(uchar(data[0])) << 16 | quint64(uchar(data[size / 2])) << 8
                | uchar(data[size - 1]);
        hash = (hash ^ last) * 0x9E3779B97F4A7C15;
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCD;
        hash ^= hash >> 33;
        hash *= 0xC4CEB9FE1A85EC53;
        return size_t(hash ^ (hash >> 33));
    }

private:
    const FileNameUnit *m_units;
    qsizetype m_size;
};

// File names one after another in one block of units, each ended by NUL, and where each starts:
// a list of names that costs their own bytes and four more a name. Copies share the block, as
// Qt's lists do.
class FileNamePool {
public:
    qsizetype count() const { return m_starts.size(); }
    NativeFileName at(qsizetype index) const
    {
        const qsizetype end = index + 1 < m_starts.size() ? m_starts.at(index + 1) : m_units.size();
        return NativeFileName(
            m_units.constData() + m_starts.at(index), end - 1 - m_starts.at(index));
    }
    QString name(qsizetype index) const { return at(index).toString(); }
    // The units of all the names, each NUL included.
    qsizetype unitCount() const { return m_units.size(); }
    // Makes room for as many more names as names, holding units units in all with their NULs, so
    // that appending them moves nothing.
    void reserve(qsizetype names, qsizetype units)
    {
        m_units.reserve(m_units.size() + units);
        m_starts.reserve(m_starts.size() + names);
    }

    // Throws std::bad_alloc past the 4 GiB of names that the starts can point into.
    void append(const FileNameUnit *units, qsizetype size)
    {
        std::copy(units, units + size, appendRoom(size));
    }
    void append(NativeFileName name) { append(name.data(), name.size()); }
    // Appends the name that the units of first and then second make, neither of this pool.
    void appendJoined(NativeFileName first, NativeFileName second)
    {
        FileNameUnit *const out
            = std::copy_n(first.data(), first.size(), appendRoom(first.size() + second.size()));
        std::copy_n(second.data(), second.size(), out);
    }
    // Appends name in the system's form: the only conversion of a new name.
    void append(QStringView name);
    // Appends name as append(QStringView) does and returns whether a file may be renamed to it
    // (isNewFileName). Where the system's form is UTF-8, the conversion's one pass over the name
    // checks its units.
    bool appendNewName(const QString &name);
    // Appends a new name given as UTF-8 and returns whether a file may be renamed to it
    // (isNewFileName), as appendNewName does for a text. utf8 must hold no separator, NUL or broken
    // character, as a join of an ASCII name's parts and texts that are plain file names holds none.
    bool appendNewNameUtf8(QByteArrayView utf8);
    // Keeps the first count names, if there are more.
    void truncate(qsizetype count)
    {
        if (count >= m_starts.size())
            return;
        m_units.resize(m_starts.at(count));
        m_starts.resize(count);
    }
    // Puts the names in the order of order, which holds each index once, and takes its room.
    void reorder(QList<quint32> &&order);
    // Puts the names in the reverse order in their own room: a listing given newest first is
    // ordered without a second block of its names beside the first (its gain: the README,
    // Benchmarks, Tuned code).
    void reverse();

private:
    // Adds a name of size units, its NUL already in place, and returns where its units go. Throws
    // std::bad_alloc past the 4 GiB of names that the starts can point into.
    FileNameUnit *appendRoom(qsizetype size)
    {
        if (quint64(m_units.size()) + quint64(size) >= quint64(UINT32_MAX))
            throw std::bad_alloc();
        const qsizetype start = m_units.size();
        m_units.resize(start + size + 1); // grows by doubling, the new units zero
        m_starts.append(quint32(start));
        return m_units.data() + start;
    }

    QList<FileNameUnit> m_units;
    QList<quint32> m_starts;
};
