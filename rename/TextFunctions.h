#pragma once

#include <QString>

// Text helpers in characters (UTF-16 code units). Like the platform's own, they throw
// OperationError where a length or position is invalid instead of guessing a result.
namespace TextFunctions {

// Each returns a part of text, which must outlive it.
// The first n characters of text, the whole text when n exceeds its length.
QStringView leftChars(QStringView text, qint64 n);
// The last n characters of text, the whole text when n exceeds its length.
QStringView rightChars(QStringView text, qint64 n);

} // namespace TextFunctions
