#include "platform/PlainFileName.h"

#include <QFile>

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')
        || name.contains(QChar(0)))
        return false;
        // Outside macOS, which also normalises, the file-name encoding is UTF-8: text without a
        // lone surrogate always survives it, which spares nearly every rename the two conversions.
#ifndef Q_OS_DARWIN
    if (name.isValidUtf16())
        return true;
#endif
    return QFile::decodeName(QFile::encodeName(name)) == name;
}

bool isShownFileName(const QString &name)
{
    return !name.startsWith(u'.');
}
