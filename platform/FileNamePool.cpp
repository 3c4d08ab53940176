#include "platform/FileNamePool.h"

#include <algorithm>

FileNamePool FileNamePool::reordered(const QList<quint32> &order) const
{
    // The same units and as many starts, each name copied into its place with no checks for room
    // on the way. Reserved first, since a resize alone leaves room to grow, which the window's
    // peak would keep (its gain: the README, Benchmarks, Tuned code).
    FileNamePool sorted;
    sorted.m_units.reserve(m_units.size());
    sorted.m_units.resize(m_units.size());
    sorted.m_starts.reserve(m_starts.size());
    sorted.m_starts.resize(m_starts.size());
    FileNameUnit *const units = sorted.m_units.data();
    quint32 *start = sorted.m_starts.data();
    quint32 at = 0;
    for (const quint32 index : order) {
        const NativeFileName name = this->at(index);
        *start++ = at;
        std::copy_n(name.data(), name.size() + 1, units + at);
        at += quint32(name.size() + 1);
    }
    return sorted;
}

void FileNamePool::reverse()
{
    const qsizetype count = m_starts.size();
    if (count < 2)
        return;
    // Each name's units reversed, then the whole block but its last NUL: every name stands in
    // its own order again, in the reverse place, each still followed by its NUL.
    FileNameUnit *const units = m_units.data();
    quint32 *const starts = m_starts.data();
    const quint32 total = quint32(m_units.size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 end = i + 1 < count ? starts[i + 1] : total;
        std::reverse(units + starts[i], units + end - 1);
    }
    std::reverse(units, units + total - 1);
    // A name that ended at end now starts at total - end.
    std::copy(starts + 1, starts + count, starts);
    starts[count - 1] = total;
    std::reverse(starts, starts + count);
    for (qsizetype i = 0; i < count; ++i)
        starts[i] = total - starts[i];
}
