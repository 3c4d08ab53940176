#pragma once

#include <QList>
#include <QString>
#include <QStringView>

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
class TextPattern {
public:
    TextPattern(QStringView pattern, Comparison comparison);

    // Prepares pattern in place of the search text, in the room of the one before: a run that
    // searches each name for a text of its own makes no pattern of its own for each (its gain:
    // the README, Benchmarks, Tuned code).
    void prepare(QStringView pattern);

    // Index (from 0) of the first occurrence that starts at or after from, or -1 when there is
    // none. The empty pattern occurs nowhere.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;

    // Sets result to text with every occurrence replaced by replacement: taken from left to right
    // without overlap, the inserted text never scanned again, everything else unchanged. The
    // empty pattern leaves text unchanged. result is made in its own room where that is enough,
    // so a run that keeps one for every name allocates none (its gain: the README, Benchmarks,
    // Tuned code); text must not lie in it.
    void replaceAllIn(QStringView text, QStringView replacement, QString &result) const;

private:
    Comparison m_comparison;
    QString m_pattern; // as compared: folded when letter case is ignored
    QList<qsizetype>
        m_fallback; // m_fallback[j]: longest proper border of m_pattern's first j + 1 units
};

} // namespace TextSearch
