#include "platform/FileNames.h"

#include "platform/posix/Utf8Names.h"

#include <QFile>

bool isPlainFileName(const QString &name)
{
    // The file-name encoding is UTF-8: text without a lone surrogate always survives it, so the
    // encoder's check of the units is the whole check. No run asks it for every file: the name
    // pool's appendNewName checks as it encodes.
    if (!isPlainWholeName(name))
        return false;
    QList<char> units;
    return appendUtf8(units, name);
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
