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

// path with kPathSeparator appended unless it already ends in it.
inline QString withTrailingSeparator(QString path)
{
    if (!path.endsWith(kPathSeparator))
        path += kPathSeparator;
    return path;
}
