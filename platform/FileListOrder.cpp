#include "platform/FileListOrder.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The name folded for the comparison, as UTF-8 bytes: compared bytewise that is the order of the
// folded characters. An ASCII name folds without the Unicode tables, and most names are short
// enough for the key to live inside the std::string itself, with no allocation.
std::string sortKey(const QString &name)
{
    std::string key(size_t(name.size()), '\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return name.toCaseFolded().toStdString();
        key[size_t(i)] = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    return key;
}

} // namespace

void sortFileNames(QList<ListedFile> &files)
{
    // Each name is folded once, not at every comparison: sorting a large folder compares each
    // name many times. A key's first 16 bytes are kept as two big-endian integers, so most
    // comparisons are two integer comparisons on small entries that move cheaply; only keys
    // that agree there and go on past them are compared further, from a table of long keys. The
    // entries are sorted with the files' places, then each file is moved to its place along the
    // cycles of that order, so no second list of files is ever made.
    struct Keyed {
        quint64 head[2];
        quint32 index;
        quint32 length; // of the whole key, in bytes
        quint32 longKey; // in longKeys, for a key longer than the head
    };
    // The list grew by doubling while the folder was read: it gives back what it does not use
    // before the sort's own table is made.
    files.squeeze();
    ListedFile *const data = files.data();
    const size_t count = size_t(files.size());
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    std::vector<std::string> longKeys;
    for (size_t i = 0; i < count; ++i) {
        std::string key = sortKey(data[i].name);
        unsigned char head[16] = {};
        std::memcpy(head, key.data(), std::min<size_t>(key.size(), sizeof head));
        Keyed entry { { qFromBigEndian<quint64>(head), qFromBigEndian<quint64>(head + 8) },
            quint32(i), quint32(key.size()), 0 };
        if (key.size() > sizeof head) {
            entry.longKey = quint32(longKeys.size());
            longKeys.push_back(std::move(key));
        }
        keyed.push_back(entry);
    }
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        // The heads agree; names hold no NUL, so a key that ends within them is the shorter.
        if (a.length > 16 && b.length > 16) {
            const int byFolded = longKeys[a.longKey].compare(
                16, std::string::npos, longKeys[b.longKey], 16, std::string::npos);
            if (byFolded != 0)
                return byFolded < 0;
        } else if (a.length != b.length) {
            return a.length < b.length;
        }
        return data[a.index].name < data[b.index].name;
    });
    for (size_t place = 0; place < count; ++place) {
        if (keyed[place].index == place)
            continue;
        ListedFile held = std::move(data[place]);
        for (size_t to = place;;) {
            const size_t from = keyed[to].index;
            keyed[to].index = quint32(to);
            if (from == place) {
                data[to] = std::move(held);
                break;
            }
            data[to] = std::move(data[from]);
            to = from;
        }
    }
}
