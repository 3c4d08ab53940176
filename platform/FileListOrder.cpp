#include "platform/FileListOrder.h"

#include <algorithm>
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
    // name many times. The keys are sorted with the files' places, then each file is moved to its
    // place along the cycles of that order, so no second list of files is ever made.
    struct Keyed {
        std::string key;
        quint32 index;
    };
    // The list grew by doubling while the folder was read: it gives back what it does not use
    // before the sort's own table is made.
    files.squeeze();
    ListedFile *const data = files.data();
    const size_t count = size_t(files.size());
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    for (size_t i = 0; i < count; ++i)
        keyed.push_back({ sortKey(data[i].name), quint32(i) });
    std::sort(keyed.begin(), keyed.end(), [data](const Keyed &a, const Keyed &b) {
        const int byFolded = a.key.compare(b.key);
        return byFolded != 0 ? byFolded < 0 : data[a.index].name < data[b.index].name;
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
