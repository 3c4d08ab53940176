#pragma once

#include <QChar>
#include <QString>

// The separator that ends the work folder and joins it to a file name.
#ifdef Q_OS_WIN
inline constexpr QChar kPathSeparator = u'\\';
// Windows takes "/" as a separator too.
inline constexpr bool isPathSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}
#else
inline constexpr QChar kPathSeparator = u'/';
inline constexpr bool isPathSeparator(QChar c)
{
    return c == u'/';
}
#endif

// Whether spaces at the end of a path belong to the name: on POSIX they do; Windows drops them
// from every name, so there they are only stray spaces around the path.
#ifdef Q_OS_WIN
inline constexpr bool kTrailingSpacesBelongToName = false;
#else
inline constexpr bool kTrailingSpacesBelongToName = true;
#endif

// path with kPathSeparator appended unless it already ends in it.
inline QString withTrailingSeparator(QString path)
{
    if (!path.endsWith(kPathSeparator))
        path += kPathSeparator;
    return path;
}
