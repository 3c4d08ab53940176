#pragma once

#include <QString>

// text for a message box, with every character that would not show as itself written as \uXXXX:
// control characters (line breaks included), U+FFFD (which stands for bytes that were not text)
// and a surrogate without its pair. Everything else is kept.
QString escapedText(const QString &text);
