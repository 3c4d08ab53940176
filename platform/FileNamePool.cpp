#include "platform/FileNamePool.h"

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
