#include "platform/PathEncoding.h"

#include <QFile>

bool survivesFileNameEncoding(const QString &path)
{
    // The decoder shows bytes that are not valid in the encoding as U+FFFD, which encodes to other
    // bytes. A real U+FFFD in a name cannot be told from such a stand-in, so it is refused too.
    if (path.contains(QChar::ReplacementCharacter))
        return false;
    return QFile::decodeName(QFile::encodeName(path)) == path;
}
