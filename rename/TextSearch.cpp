#include "rename/TextSearch.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <iterator>

namespace TextSearch {

namespace {

    // Full-width katakana of the half-width letters U+FF66 (ｦ) to U+FF9D (ﾝ), in code order.
    constexpr char16_t kFullWidthKatakana[] = {
        u'ヲ',
        u'ァ',
        u'ィ',
        u'ゥ',
        u'ェ',
        u'ォ',
        u'ャ',
        u'ュ',
        u'ョ',
        u'ッ',
        u'ー',
        u'ア',
        u'イ',
        u'ウ',
        u'エ',
        u'オ',
        u'カ',
        u'キ',
        u'ク',
        u'ケ',
        u'コ',
        u'サ',
        u'シ',
        u'ス',
        u'セ',
        u'ソ',
        u'タ',
        u'チ',
        u'ツ',
        u'テ',
        u'ト',
        u'ナ',
        u'ニ',
        u'ヌ',
        u'ネ',
        u'ノ',
        u'ハ',
        u'ヒ',
        u'フ',
        u'ヘ',
        u'ホ',
        u'マ',
        u'ミ',
        u'ム',
        u'メ',
        u'モ',
        u'ヤ',
        u'ユ',
        u'ヨ',
        u'ラ',
        u'リ',
        u'ル',
        u'レ',
        u'ロ',
        u'ワ',
        u'ン',
    };
    static_assert(std::size(kFullWidthKatakana) == 0xFF9D - 0xFF66 + 1);

    // ASCII, most of any file name, folds without the Unicode tables; inlined in the scan, which
    // calls foldForComparison only for the other units.
    constexpr char16_t foldAscii(char16_t c)
    {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    }

    // The folded ASCII units in a table, one load a unit in the scan (its gain: the README,
    // Benchmarks, Tuned code).
    constexpr auto kAsciiFolded = [] {
        std::array<char16_t, 0x80> folded {};
        for (char16_t c = 0; c < 0x80; ++c)
            folded[c] = foldAscii(c);
        return folded;
    }();

    char16_t foldUnit(char16_t c)
    {
        return c < 0x80 ? kAsciiFolded[c] : foldForComparison(c);
    }

    // The unit of a pattern as it is compared.
    char16_t comparedUnit(Comparison comparison, char16_t unit)
    {
        return comparison == Comparison::IgnoreCase ? foldForComparison(unit) : unit;
    }

    // Calls onMatch(index) for each occurrence of pattern (already in compared form) at or after
    // from, left to right without overlap, until it returns false; fallback is its border table
    // and unitOf gives the compared form of a code unit of text. One pass and one call, whatever
    // the count (its gain: the README, Benchmarks, Tuned code).
    template <typename Text, typename UnitOf, typename OnMatch>
    void forEachMatch(Text text, qsizetype from, const std::u16string &pattern,
        const std::vector<qsizetype> &fallback, UnitOf unitOf, OnMatch onMatch)
    {
        const auto length = qsizetype(pattern.size());
        if (length == 0)
            return;
        // Copies that no call to the folding can change, kept in registers through the loop.
        const char16_t *const units = pattern.data();
        const qsizetype *const borders = fallback.data();
        const qsizetype size = text.size();
        qsizetype matched = 0;
        for (qsizetype i = qMax<qsizetype>(from, 0); i < size; ++i) {
            if (matched == 0) {
                // With nothing matched, most of a name, only the pattern's first unit is looked
                // for (its gain: the README, Benchmarks, Tuned code).
                while (unitOf(char16_t(text[i].unicode())) != units[0]) {
                    if (++i == size)
                        return;
                }
                matched = 1;
            } else {
                const char16_t unit = unitOf(char16_t(text[i].unicode()));
                while (matched > 0 && unit != units[matched])
                    matched = borders[matched - 1];
                if (unit == units[matched])
                    ++matched;
            }
            if (matched == length) {
                if (!onMatch(i - length + 1))
                    return;
                matched = 0; // occurrences do not overlap
            }
        }
    }

} // namespace

char16_t foldForComparison(char16_t c)
{
    if (c < 0x80)
        return foldAscii(c);
    if (QChar::isSurrogate(c))
        return c;
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = static_cast<char16_t>(c - 0xFF01 + 0x0021);
    else if (c >= 0xFF66 && c <= 0xFF9D)
        c = kFullWidthKatakana[c - 0xFF66];
    else if (c == 0xFF9E || c == 0xFF9F)
        c = static_cast<char16_t>(c - 0xFF9E + 0x309B);
    if (c >= 0x30A1 && c <= 0x30F6)
        return static_cast<char16_t>(c - 0x30A1 + 0x3041);
    return QChar(c).toCaseFolded().unicode();
}

TextPattern::TextPattern(QStringView pattern, Comparison comparison)
    : m_comparison(comparison)
{
    prepare(pattern);
}

void TextPattern::prepare(QStringView pattern)
{
    prepareUnits(pattern);
}

void TextPattern::prepare(QLatin1StringView pattern)
{
    prepareUnits(pattern);
}

template <typename Text> void TextPattern::prepareUnits(Text pattern)
{
    // Names that start alike, as a camera's do, give each the pattern of the name before, whose
    // table stands (its gain: the README, Benchmarks, Tuned code).
    const auto size = size_t(pattern.size());
    if (size == m_pattern.size()) {
        size_t same = 0;
        while (same < size
            && comparedUnit(m_comparison, char16_t(pattern[same].unicode())) == m_pattern[same])
            ++same;
        if (same == size)
            return;
    }
    m_pattern.resize(size);
    for (size_t i = 0; i < size; ++i)
        m_pattern[i] = comparedUnit(m_comparison, char16_t(pattern[i].unicode()));
    // Its first entry is always 0, as resize or the pattern before left it.
    m_fallback.resize(size);
    qsizetype border = 0;
    for (size_t j = 1; j < size; ++j) {
        while (border > 0 && m_pattern[j] != m_pattern[size_t(border)])
            border = m_fallback[size_t(border) - 1];
        if (m_pattern[j] == m_pattern[size_t(border)])
            ++border;
        m_fallback[j] = border;
    }
}

template <typename Text, typename OnMatch>
void TextPattern::scan(Text text, qsizetype from, OnMatch onMatch) const
{
    // Lambdas, each a type of its own, so that the scan is made for each with its unit inlined.
    if (m_comparison == Comparison::IgnoreCase)
        forEachMatch(
            text, from, m_pattern, m_fallback, [](char16_t c) { return foldUnit(c); }, onMatch);
    else
        forEachMatch(
            text, from, m_pattern, m_fallback, [](char16_t c) { return c; }, onMatch);
}

template <typename Text> qsizetype TextPattern::find(Text text, qsizetype from) const
{
    qsizetype found = -1;
    scan(text, from, [&found](qsizetype match) {
        found = match;
        return false;
    });
    return found;
}

qsizetype TextPattern::indexIn(QStringView text, qsizetype from) const
{
    return find(text, from);
}

qsizetype TextPattern::indexIn(QLatin1StringView text, qsizetype from) const
{
    return find(text, from);
}

void TextPattern::replaceAllIn(QStringView text, QStringView replacement, QString &result) const
{
    replaceUnits(text, replacement, result);
}

void TextPattern::replaceAllIn(
    QLatin1StringView text, QUtf8StringView replacement, QByteArray &result) const
{
    replaceUnits(text, replacement, result);
}

template <typename Text, typename Replacement, typename Result>
void TextPattern::replaceUnits(Text text, Replacement replacement, Result &result) const
{
    // Room for one match, most names' count, taken at the first; each further match grows it by
    // what it adds. A match has the pattern's length in the text's units, which are those of the
    // result.
    const auto patternSize = qsizetype(m_pattern.size());
    const qsizetype growth = replacement.size() - patternSize;
    bool matched = false;
    decltype(result.data()) out = nullptr;
    qsizetype done = 0; // text before done has been copied or replaced
    scan(text, 0, [&](qsizetype match) {
        if (!matched) {
            matched = true;
            result.resize(text.size() + growth);
            out = result.data();
        } else if (growth > 0) {
            const qsizetype written = out - result.constData();
            result.resize(result.size() + growth);
            out = result.data() + written;
        }
        out = std::copy(text.begin() + done, text.begin() + match, out);
        out = std::copy(replacement.begin(), replacement.end(), out);
        done = match + patternSize;
        return true;
    });
    if (!matched) {
        result.resize(text.size());
        std::copy(text.begin(), text.end(), result.begin());
        return;
    }
    out = std::copy(text.begin() + done, text.end(), out);
    if (out != result.constEnd()) // fewer units than the room taken for a single match
        result.resize(out - result.constData());
}

} // namespace TextSearch
