#include "platform/FileNames.h"

#include <QFile>

bool isPlainFileName(const QString &name)
{
    // Only a name of one or two units can be "." or "..": the longer ones, all but a few, skip the
    // two comparisons.
    if (name.isEmpty() || (name.size() <= 2 && (name == u"." || name == u"..")))
        return false;
    // One pass for the separator, NUL and lone surrogates. The file-name encoding is UTF-8: text
    // without a lone surrogate always survives it, which spares every rename the two conversions.
    const qsizetype size = name.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(name.utf16());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c <= u'/') {
            if (c == u'/' || c == 0)
                return false;
        } else if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || i + 1 == size || !QChar::isLowSurrogate(units[i + 1]))
                return false;
            ++i;
        }
    }
    return true;
}

qsizetype fileNameLength(QStringView name)
{
    // UTF-8 without building it: a surrogate pair is four bytes, two for each of its units.
    qsizetype bytes = 0;
    for (const QChar unit : name) {
        const char16_t c = unit.unicode();
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;
    }
    return bytes;
}

bool isShownFileName(const QString &name)
{
    return !name.startsWith(u'.');
}

bool survivesFileNameEncoding(const QString &path)
{
    // The decoder shows bytes that are not valid in the encoding as U+FFFD, which encodes to other
    // bytes. A real U+FFFD in a name cannot be told from such a stand-in, so it is refused too.
    if (path.contains(QChar::ReplacementCharacter))
        return false;
    return QFile::decodeName(QFile::encodeName(path)) == path;
}
