#pragma once

#include "platform/FileNamePool.h"

#include <algorithm>
#include <bit>
#include <vector>

// A set of names that answers "might hold" with no false negatives and few false positives (about
// 1.5 % at 16 bits a name), in two bits of one hash a name: far cheaper to fill and ask than a
// hash table of the names, for the question most names answer with "no" (its gain: the README,
// Benchmarks, Tuned code).
class NameFilter {
public:
    explicit NameFilter(qsizetype expectedNames)
        : m_words(size_t(std::bit_ceil(quint64(std::max<qsizetype>(expectedNames / 4, 16)))), 0)
        , m_mask(quint64(m_words.size()) * 64 - 1)
    {
    }

    void add(NativeFileName name)
    {
        const quint64 hash = qHash(name, size_t(0));
        set(hash);
        set(secondHash(hash));
    }

    bool mightHold(NativeFileName name) const
    {
        const quint64 hash = qHash(name, size_t(0));
        return isSet(hash) && isSet(secondHash(hash));
    }

private:
    // Another bit from the same hash, spread by a multiplication.
    static quint64 secondHash(quint64 hash) { return (hash * 0x9E3779B97F4A7C15) >> 29; }

    void set(quint64 hash)
    {
        const quint64 bit = hash & m_mask;
        m_words[size_t(bit / 64)] |= quint64(1) << (bit % 64);
    }
    bool isSet(quint64 hash) const
    {
        const quint64 bit = hash & m_mask;
        return m_words[size_t(bit / 64)] & (quint64(1) << (bit % 64));
    }

    std::vector<quint64> m_words;
    quint64 m_mask;
};
