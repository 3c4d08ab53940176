#include "platform/FileNamePool.h"

#include <algorithm>

void FileNamePool::reorder(QList<quint32> &&order)
{
    // Each name copied into its place in a block of the same size, with no checks for room on the
    // way. Reserved first, since a resize alone leaves room to grow, which the window's peak would
    // keep (its gain: the README, Benchmarks, Tuned code). Each index of the order is read once,
    // before its place takes the start of the name it names: the order's room becomes the starts,
    // so that no third list stands beside the two blocks.
    QList<FileNameUnit> sorted;
    sorted.reserve(m_units.size());
    sorted.resize(m_units.size());
    FileNameUnit *const units = sorted.data();
    quint32 at = 0;
    for (quint32 &place : order) {
        const NativeFileName name = this->at(place);
        std::copy_n(name.data(), name.size() + 1, units + at);
        place = at;
        at += quint32(name.size() + 1);
    }
    m_units = std::move(sorted);
    m_starts = std::move(order);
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
