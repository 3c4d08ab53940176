#include "platform/FileNamePool.h"

FileNamePool FileNamePool::reordered(const QList<quint32> &order) const
{
    FileNamePool sorted;
    sorted.m_units.reserve(m_units.size());
    sorted.m_starts.reserve(m_starts.size());
    for (const quint32 index : order)
        sorted.append(at(index));
    return sorted;
}
