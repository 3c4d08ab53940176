#include "rename/TextSearch.h"

#include <QChar>

#include <algorithm>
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
    inline char16_t foldAscii(char16_t c)
    {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    }

    char16_t foldUnit(char16_t c)
    {
        return c < 0x80 ? foldAscii(c) : foldForComparison(c);
    }

    // Index of the first occurrence of pattern (already in compared form) at or after from, with
    // fallback its border table; unitOf gives the compared form of a code unit of text.
    template <typename UnitOf>
    qsizetype findFrom(QStringView text, qsizetype from, const QString &pattern,
        const QList<qsizetype> &fallback, UnitOf unitOf)
    {
        const qsizetype length = pattern.size();
        if (length == 0)
            return -1;
        qsizetype matched = 0;
        for (qsizetype i = qMax<qsizetype>(from, 0); i < text.size(); ++i) {
            const char16_t unit = unitOf(text[i].unicode());
            while (matched > 0 && unit != pattern[matched].unicode())
                matched = fallback[matched - 1];
            if (unit == pattern[matched].unicode() && ++matched == length)
                return i - length + 1;
        }
        return -1;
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
    m_pattern.resize(pattern.size());
    std::copy(pattern.begin(), pattern.end(), m_pattern.begin());
    if (m_comparison == Comparison::IgnoreCase) {
        for (QChar &unit : m_pattern)
            unit = QChar(foldForComparison(unit.unicode()));
    }
    // Its first entry is always 0, as resize or the pattern before left it.
    m_fallback.resize(m_pattern.size());
    qsizetype border = 0;
    for (qsizetype j = 1; j < m_pattern.size(); ++j) {
        while (border > 0 && m_pattern[j] != m_pattern[border])
            border = m_fallback[border - 1];
        if (m_pattern[j] == m_pattern[border])
            ++border;
        m_fallback[j] = border;
    }
}

qsizetype TextPattern::indexIn(QStringView text, qsizetype from) const
{
    // Lambdas, each a type of its own, so that the scan is made for each with its unit inlined.
    if (m_comparison == Comparison::IgnoreCase)
        return findFrom(text, from, m_pattern, m_fallback, [](char16_t c) { return foldUnit(c); });
    return findFrom(text, from, m_pattern, m_fallback, [](char16_t c) { return c; });
}

void TextPattern::replaceAllIn(QStringView text, QStringView replacement, QString &result) const
{
    qsizetype match = indexIn(text);
    if (match < 0) {
        result.resize(text.size());
        std::copy(text.begin(), text.end(), result.begin());
        return;
    }
    // Room for one match, most names' count; each further match grows it by what it adds.
    const qsizetype growth = replacement.size() - m_pattern.size();
    result.resize(text.size() + growth);
    QChar *out = result.data();
    qsizetype done = 0; // text before done has been copied or replaced
    for (;;) {
        out = std::copy(text.begin() + done, text.begin() + match, out);
        out = std::copy(replacement.begin(), replacement.end(), out);
        done = match + m_pattern.size();
        match = indexIn(text, done);
        if (match < 0)
            break;
        if (growth > 0) {
            const qsizetype written = out - result.constData();
            result.resize(result.size() + growth);
            out = result.data() + written;
        }
    }
    out = std::copy(text.begin() + done, text.end(), out);
    if (out != result.constEnd()) // fewer units than the room taken for a single match
        result.resize(out - result.constData());
}

} // namespace TextSearch
