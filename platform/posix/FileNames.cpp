#include "platform/FileNames.h"

#include <QFile>

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // One pass for the separator, NUL and lone surrogates. Outside macOS, which also normalises,
    // the file-name encoding is UTF-8: text without a lone surrogate always survives it, which
    // spares every rename the two conversions.
    const qsizetype size = name.size();
    const QChar *units = name.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i].unicode();
        if (c == u'/' || c == 0)
            return false;
        if (QChar::isHighSurrogate(c) && i + 1 < size
            && QChar::isLowSurrogate(units[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c))
            return false;
    }
#ifdef Q_OS_DARWIN
    return QFile::decodeName(QFile::encodeName(name)) == name;
#else
    return true;
#endif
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
