#include "platform/win/LongPaths.h"

#include "platform/FileNames.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString extendedLengthPath(const QString &path)
{
    const QString prefix = u"\\\\?\\"_s;
    // Already extended, or a device path, which is not a file's.
    if (path.startsWith(prefix) || path.startsWith(u"\\\\.\\"_s))
        return path;
    const bool share = path.size() > 2 && isPathSeparator(path[0]) && isPathSeparator(path[1]);
    const bool drive = path.size() > 2 && path[0].isLetter() && path[0].unicode() < 128
        && path[1] == u':' && isPathSeparator(path[2]);
    if (!share && !drive)
        return QString();
    // cleanPath keeps the two leading separators of a share and drops a trailing one.
    QString clean = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (isPathSeparator(path.back()) && !clean.endsWith(u'\\'))
        clean += u'\\';
    return share ? prefix + u"UNC"_s + clean.mid(1) : prefix + clean;
}
