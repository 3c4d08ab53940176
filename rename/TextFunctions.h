#pragma once

#include <QtGlobal>

// Text helpers in characters (UTF-16 code units). Like the platform's own, they throw
// OperationError where a length or position is invalid instead of guessing a result.
namespace TextFunctions {

// Throws OperationError for the negative length n.
[[noreturn]] void throwNegativeLength(qint64 n);

// Throws OperationError for a negative length n. Inline, as a run asks it of every name (its gain:
// the README, Benchmarks, Tuned code).
inline void requireLength(qint64 n)
{
    if (n < 0)
        throwNegativeLength(n);
}

// Each returns a part of text, a QStringView or a QLatin1StringView (an ASCII name read as its
// bytes), which must outlive it.
// The first n characters of text, the whole text when n exceeds its length.
template <typename Text> Text leftChars(Text text, qint64 n)
{
    requireLength(n);
    return text.left(qsizetype(n));
}
// The last n characters of text, the whole text when n exceeds its length.
template <typename Text> Text rightChars(Text text, qint64 n)
{
    requireLength(n);
    return text.right(qsizetype(n));
}

} // namespace TextFunctions
