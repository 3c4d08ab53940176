#include "platform/FileListOrder.h"

#include <algorithm>
#include <vector>

void sortFileNames(QList<ListedFile> &files)
{
    // Each name is folded once, not at every comparison: sorting a large folder compares each
    // name many times.
    struct Keyed {
        QString folded;
        ListedFile file;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(files.size());
    for (ListedFile &file : files) {
        QString folded = file.name.toCaseFolded();
        keyed.push_back({ std::move(folded), std::move(file) });
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int byFolded = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
        return byFolded != 0 ? byFolded < 0 : a.file.name < b.file.name;
    });
    for (qsizetype i = 0; i < files.size(); ++i)
        files[i] = std::move(keyed[size_t(i)].file);
}
