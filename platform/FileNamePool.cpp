#include "platform/FileNamePool.h"

void FileNamePool::reorder(const QList<quint32> &order)
{
    QList<quint32> starts;
    starts.reserve(order.size());
    for (const quint32 index : order)
        starts.append(m_starts.at(index));
    m_starts = std::move(starts);
}
