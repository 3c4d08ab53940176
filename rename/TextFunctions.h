#pragma once

#include <QString>

// Text helpers in characters (UTF-16 code units). Like the platform's own, they throw
// OperationError where a length or position is invalid instead of guessing a result.
namespace TextFunctions {

// The first n characters of text, the whole text when n exceeds its length.
QString leftChars(const QString &text, qint64 n);
// The last n characters of text, the whole text when n exceeds its length.
QString rightChars(const QString &text, qint64 n);

} // namespace TextFunctions
