#include "platform/FileListOrder.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using Unit = std::make_unsigned_t<FileNameUnit>;

char32_t foldedAscii(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// Compares two texts ended by NUL unit by unit, with ASCII letters folded to lower case; the
// shorter of two that agree comes first. Over ASCII units and UTF-8 bytes alike this is the order
// of the characters.
template <typename A, typename B> int compareFolded(const A *a, const B *b)
{
    for (;; ++a, ++b) {
        const char32_t x = foldedAscii(std::make_unsigned_t<A>(*a));
        const char32_t y = foldedAscii(std::make_unsigned_t<B>(*b));
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

// The folded form of a name that is not ASCII, in UTF-8, whose bytes compare in the order of the
// folded characters.
std::string foldedKey(NativeFileName name)
{
    return name.toString().toCaseFolded().toStdString();
}

// The order of two names: their folded forms (the name's own units where there is no key), then
// the names' own units (UTF-8 bytes compare in the order of the characters, UTF-16 units as Qt
// compares texts).
int compareNames(
    NativeFileName a, const std::string *keyA, NativeFileName b, const std::string *keyB)
{
    const int byFolded = keyA
        ? (keyB ? compareFolded(keyA->c_str(), keyB->c_str())
                : compareFolded(keyA->c_str(), b.data()))
        : (keyB ? compareFolded(a.data(), keyB->c_str()) : compareFolded(a.data(), b.data()));
    if (byFolded != 0)
        return byFolded;
    return std::char_traits<FileNameUnit>::compare(
        a.data(), b.data(), size_t(std::min(a.size(), b.size()) + 1));
}

// Whether name a comes before name b, where their units alone tell; nothing where the two first
// differ in a unit that is not ASCII, which only their folded forms settle. Units the two share
// fold alike, and an ASCII unit where they differ follows a whole character in both.
std::optional<bool> comesBeforeByUnits(NativeFileName a, NativeFileName b)
{
    const FileNameUnit *x = a.data();
    const FileNameUnit *y = b.data();
    // Units the two share settle nothing: the start they share, most of a camera name, is passed
    // over eight bytes at a time (its gain: the README, Benchmarks, Tuned code).
    constexpr qsizetype kWordUnits = 8 / sizeof(FileNameUnit);
    const qsizetype shared = std::min(a.size(), b.size());
    qsizetype skipped = 0;
    while (skipped + kWordUnits <= shared && std::memcmp(x + skipped, y + skipped, 8) == 0)
        skipped += kWordUnits;
    x += skipped;
    y += skipped;
    bool exactlyBefore = false; // at the first unit where names that fold alike differ
    bool differed = false;
    for (;; ++x, ++y) {
        if (*x == *y) {
            if (*x == 0)
                return exactlyBefore;
            continue;
        }
        if (Unit(*x) >= 0x80 || Unit(*y) >= 0x80)
            return std::nullopt;
        const char32_t foldedX = foldedAscii(Unit(*x));
        const char32_t foldedY = foldedAscii(Unit(*y));
        if (foldedX != foldedY)
            return foldedX < foldedY;
        if (!differed) {
            differed = true;
            exactlyBefore = Unit(*x) < Unit(*y);
        }
    }
}

// Whether name a comes before name b by their folded forms, which the units alone do not settle.
// Out of line, so that the comparison by units, most of them, does not pay for its set-up (its
// gain: the README, Benchmarks, Tuned code).
Q_NEVER_INLINE bool comesBeforeByKeys(NativeFileName a, NativeFileName b)
{
    const std::string keyA = foldedKey(a);
    const std::string keyB = foldedKey(b);
    return compareNames(a, &keyA, b, &keyB) < 0;
}

// Whether name a comes before name b in the order.
bool comesBefore(NativeFileName a, NativeFileName b)
{
    if (const std::optional<bool> byUnits = comesBeforeByUnits(a, b))
        return *byUnits;
    return comesBeforeByKeys(a, b);
}

enum class Listing { InOrder, Reversed, Unordered };

// Whether the names stand in order or in reverse, as many file systems list a folder of camera
// names (tmpfs newest first, btrfs and FAT in the order the files were made, NTFS by name): one
// pass over neighbours then spares the sort (its gain: the README, Benchmarks, Tuned code). In a
// listing in hash order (ext4) the first few neighbours tell.
Listing listing(const FileNamePool &names)
{
    if (names.count() < 2)
        return Listing::InOrder;
    const bool ascending = comesBefore(names.at(0), names.at(1));
    for (qsizetype i = 2; i < names.count(); ++i) {
        if (comesBefore(names.at(i - 1), names.at(i)) != ascending)
            return Listing::Unordered;
    }
    return ascending ? Listing::InOrder : Listing::Reversed;
}

// A name's place in the sort: the first 16 bytes of its folded form as two big-endian numbers,
// which settle most comparisons, and the file's index: no folded key is made for a comparison
// that the heads settle (its gain: the README, Benchmarks, Tuned code).
struct SortEntry {
    // The two numbers as bytes, read whole where compared: with an eight-byte member the entry
    // would be padded to 24 bytes, and the sort holds one for every file at once (its gain: the
    // README, Benchmarks, Tuned code).
    unsigned char headBytes[16];
    quint32 index;

    quint64 head(int half) const
    {
        quint64 number;
        std::memcpy(&number, headBytes + 8 * half, sizeof number);
        return number;
    }
};

// Sets the head of entry from a text of UTF-8 bytes or ASCII units, its ASCII letters folded.
template <typename T> void setHead(SortEntry &entry, const T *text, size_t size)
{
    uchar bytes[16] = {};
    if constexpr (sizeof(T) == 1)
        std::memcpy(bytes, text, std::min<size_t>(size, 16));
    else
        std::copy_n(text, std::min<size_t>(size, 16), bytes);
    // All sixteen folded in a loop of fixed length, which compiles to a few vector instructions
    // (its gain: the README, Benchmarks, Tuned code).
    for (uchar &byte : bytes)
        byte = byte >= 'A' && byte <= 'Z' ? uchar(byte + ('a' - 'A')) : byte;
    const quint64 head[2] = { qFromBigEndian<quint64>(bytes), qFromBigEndian<quint64>(bytes + 8) };
    std::memcpy(entry.headBytes, head, sizeof head);
}

// The indexes of the names in order, by a sort.
QList<quint32> sortedOrder(const FileNamePool &names)
{
    const qsizetype count = names.count();
    // An ASCII name folds as it is compared; any other is folded once with the Unicode tables,
    // into a table whose inserts throw when memory runs short (QHash's end the process).
    std::unordered_map<quint32, std::string> foldedKeys;
    std::vector<SortEntry> entries;
    entries.resize(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const NativeFileName name = names.at(i);
        entries[size_t(i)].index = quint32(i);
        if (name.isAscii()) {
            setHead(entries[size_t(i)], name.data(), size_t(name.size()));
        } else {
            const std::string &key = foldedKeys.emplace(quint32(i), foldedKey(name)).first->second;
            setHead(entries[size_t(i)], key.c_str(), key.size());
        }
    }
    const auto keyOf = [&](quint32 index) -> const std::string * {
        const auto key = foldedKeys.find(index);
        return key != foldedKeys.end() ? &key->second : nullptr;
    };
    std::sort(entries.begin(), entries.end(), [&](const SortEntry &a, const SortEntry &b) {
        if (a.head(0) != b.head(0))
            return a.head(0) < b.head(0);
        if (a.head(1) != b.head(1))
            return a.head(1) < b.head(1);
        return compareNames(names.at(a.index), keyOf(a.index), names.at(b.index), keyOf(b.index))
            < 0;
    });

    QList<quint32> order;
    order.reserve(count);
    for (const SortEntry &entry : entries)
        order.append(entry.index);
    return order;
}

} // namespace

void sortFileNames(PlainFiles &read)
{
    QList<quint32> order;
    switch (listing(read.names)) {
    case Listing::InOrder:
        return;
    case Listing::Reversed:
        read.names.reverse();
        read.identities.files.reorder([](auto &list) { std::reverse(list.begin(), list.end()); });
        std::reverse(read.identities.births.begin(), read.identities.births.end());
        return;
    case Listing::Unordered:
        order = sortedOrder(read.names);
        break;
    }
    const auto reordered = [&](const auto &list) {
        std::remove_cvref_t<decltype(list)> sorted(list.size());
        auto *out = sorted.data();
        for (const quint32 index : order)
            *out++ = list.at(index);
        return sorted;
    };
    read.identities.files.reorder([&](auto &list) { list = reordered(list); });
    if (!read.identities.births.isEmpty())
        read.identities.births = reordered(read.identities.births);
    // Last, since the names take the order's room.
    read.names.reorder(std::move(order));
}
