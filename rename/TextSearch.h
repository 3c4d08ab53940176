#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <string>
#include <vector>

namespace TextSearch {

enum class Comparison {
    Exact, // code unit by code unit
    IgnoreCase, // code units equal after foldForComparison
};

// The code unit that c is compared as when letter case is ignored. Each code unit folds to one
// code unit, so a match always has the length of the search text and positions stay valid:
// - simple Unicode case folding of the single code unit (surrogate halves stay as they are);
// - full-width ASCII U+FF01..U+FF5E as U+0021..U+007E;
// - half-width katakana U+FF66..U+FF9D as their full-width letters, and the half-width voiced
//   sound marks U+FF9E/U+FF9F as U+309B/U+309C; a letter and its mark are not composed into
//   one voiced letter, since that would change lengths (so ｶﾞ matches カ゛, not ガ);
// - katakana U+30A1..U+30F6 as hiragana U+3041..U+3096.
char16_t foldForComparison(char16_t c);

// A search text prepared once and then searched for in many texts. The scan is
// Knuth-Morris-Pratt over the compared code units, so its cost grows linearly with the length
// of the text searched, whatever the search text.
// Each text it takes is QStringView, or QLatin1StringView for a name read as its ASCII bytes,
// whose units are the same characters at the same places: the same code does both.
class TextPattern {
public:
    TextPattern(QStringView pattern, Comparison comparison);

    // Prepares pattern in place of the search text, in the room of the one before: a run that
    // searches each name for a text of its own makes no pattern of its own for each (its gain:
    // the README, Benchmarks, Tuned code).
    void prepare(QStringView pattern);
    void prepare(QLatin1StringView pattern);

    // Index (from 0) of the first occurrence that starts at or after from, or -1 when there is
    // none. The empty pattern occurs nowhere.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    qsizetype indexIn(QLatin1StringView text, qsizetype from = 0) const;

    // Sets result to text with every occurrence replaced by replacement: taken from left to right
    // without overlap, the inserted text never scanned again, everything else unchanged. The
    // empty pattern leaves text unchanged. result is made in its own room where that is enough,
    // so a run that keeps one for every name allocates none (its gain: the README, Benchmarks,
    // Tuned code); text must not lie in it. An ASCII name read as its bytes gets its new name in
    // UTF-8, with the replacement given so.
    void replaceAllIn(QStringView text, QStringView replacement, QString &result) const;
    void replaceAllIn(
        QLatin1StringView text, QUtf8StringView replacement, QByteArray &result) const;

private:
    template <typename Text> void prepareUnits(Text pattern);
    // Calls onMatch(index) for each occurrence at or after from, until it returns false.
    template <typename Text, typename OnMatch>
    void scan(Text text, qsizetype from, OnMatch onMatch) const;
    template <typename Text> qsizetype find(Text text, qsizetype from) const;
    template <typename Text, typename Replacement, typename Result>
    void replaceUnits(Text text, Replacement replacement, Result &result) const;

    Comparison m_comparison;
    // Standard containers, whose resize to the size they have costs nothing: a run prepares a
    // pattern for every name (its gain: the README, Benchmarks, Tuned code).
    std::u16string m_pattern; // as compared: folded when letter case is ignored
    std::vector<qsizetype>
        m_fallback; // m_fallback[j]: longest proper border of m_pattern's first j + 1 units
};

} // namespace TextSearch
