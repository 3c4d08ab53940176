#include "FileListOrder.h"

#include <algorithm>
#include <vector>

void sortFileNames(QStringList &names)
{
    // Each name is folded once, not at every comparison: sorting a large folder compares each
    // name many times.
    struct Keyed
    {
        QString folded;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (QString &name : names) {
        QString folded = name.toCaseFolded();
        keyed.push_back({ std::move(folded), std::move(name) });
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int byFolded = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
        return byFolded != 0 ? byFolded < 0 : a.name < b.name;
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].name);
}
